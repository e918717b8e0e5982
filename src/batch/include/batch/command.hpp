#pragma once
// A command of zembranox-batch as the pipeline runs it: the columns it reads,
// its computation of a row and the text of its figures. Everything else is
// the pipeline's, the same for every command: the inputs and their header,
// the row-width rule, the threads, the order, the output and the statuses.
//
// compute() runs on many threads at once and must touch nothing shared;
// collect() and finish() run on one, in input order, for what depends on the
// rows before (a blank line between tables, pools gathered into groups).

#include "batch/csv_reader.hpp"
#include "batch/header.hpp"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace zembranox::batch {

// One input row as a command sees it.
struct InputRow {
    const CsvRecord& record;
    const std::string& input;  // the input's name, as messages give it
};

// What compute() leaves of a row for collect(), for a command that gathers
// its rows (period-speed's pools into groups).
struct RowKept {
    virtual ~RowKept() = default;
};

// What a row gives: the text it writes, and what is said of it.
struct RowResult {
    std::string text;      // written to the output in input order
    std::string messages;  // lines for standard error, each with its line end
    bool failed = false;   // the row did not give its figures: exit status 1
    std::unique_ptr<RowKept> kept;  // kept from row to row, so that its storage serves again

    // "INPUT: line N: WHAT", the form every command says a row's problem in.
    void say(const InputRow& row, std::string_view what);
    void clear();
};

class Command {
public:
    virtual ~Command() = default;
    // The columns it reads, by its own names.
    virtual std::span<const ColumnSpec> columns() const = 0;
    // False for a command that writes what its options give (the table of a
    // loan given by options): the inputs are then not read.
    virtual bool readsInput() const { return true; }
    // The header the inputs share, its columns found; why it cannot serve
    // this command (a column named like one it writes), or nothing.
    virtual std::string takeHeader(const Header& header) = 0;
    // What stands before the first row: CSV's header line, or nothing.
    virtual std::string preamble() const = 0;
    // The row's figures. A row that cannot be read (see unreadable) comes
    // here too, for the command to write as it writes any row it refuses.
    virtual void compute(const InputRow& row, RowResult& result) const = 0;
    virtual void collect(const InputRow&, RowResult&) {}
    // After the last row, with `jobs` threads to spend.
    virtual void finish(RowResult&, int /*jobs*/) {}
    // The most rows a chunk may hold, for a command whose rows write much
    // more than they read (a table per loan); 0: the pipeline's own.
    virtual std::size_t rowsPerChunk() const { return 0; }
    // How many rows a thread takes at a time: 0, the pipeline's few; 1 for
    // rows of milliseconds, so that the threads finish a chunk together.
    virtual std::size_t rowsPerTake() const { return 0; }
};

// Why the row cannot be read at all: its quoting, its length, or a width
// other than the header's ("expected 6 fields, found 7"); empty when it can.
// Every command refuses such a row with this.
std::string unreadable(const CsvRecord& record, const Header& header);

}  // namespace zembranox::batch
