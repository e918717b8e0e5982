#include "column_calls.hpp"

#include <chrono>
#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace zembranox::python {

void addMessages(py::dict& out, const std::string& key, const std::vector<std::string>& messages) {
    std::vector<std::int64_t> rows;
    py::list texts;
    std::unordered_map<std::string_view, py::str> made;
    auto since = std::chrono::steady_clock::now();
    for (std::size_t row = 0; row < messages.size(); ++row) {
        if (messages[row].empty()) continue;
        if (rows.size() % 1024 == 0) letOthersRun(since);
        rows.push_back(static_cast<std::int64_t>(row));
        auto [text, isNew] = made.try_emplace(messages[row]);
        if (isNew) text->second = py::str(messages[row]);
        texts.append(text->second);
    }
    out[py::str(key + "_rows")] = py::array_t<std::int64_t>(static_cast<py::ssize_t>(rows.size()), rows.data());
    out[py::str(key + "s")] = texts;
}

KeepGoing pythonPoll(const py::object& progress) {
    return [&progress](std::size_t rowsDone) {
        const py::gil_scoped_acquire locked;
        if (PyErr_CheckSignals() != 0) return false;
        if (progress.is_none()) return true;
        try {
            progress(rowsDone);
        } catch (py::error_already_set& error) {
            error.restore();
            return false;
        }
        return true;
    };
}

}  // namespace zembranox::python
