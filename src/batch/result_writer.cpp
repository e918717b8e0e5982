#include "batch/result_writer.hpp"

#include "batch/csv_result_writer.hpp"
#include "batch/jsonl_result_writer.hpp"

namespace zembranox::batch {

std::unique_ptr<ResultWriter> makeResultWriter(Format format, bool desk) {
    return format == Format::jsonl ? makeJsonlResultWriter(desk) : makeCsvResultWriter(desk);
}

}  // namespace zembranox::batch
