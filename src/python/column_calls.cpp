#include "column_calls.hpp"

#include <atomic>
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

namespace {
// Ctrl+C reaches Python in the main thread alone: a call in another thread
// learns of it from this count, which requestStop raises.
std::atomic<std::uint64_t> stopRequests{0};
}  // namespace

void requestStop() { stopRequests.fetch_add(1, std::memory_order_relaxed); }

KeepGoing pythonPoll(const py::object& progress) {
    const std::uint64_t stopsBefore = stopRequests.load(std::memory_order_relaxed);
    return [&progress, stopsBefore](std::size_t rowsDone) {
        const py::gil_scoped_acquire locked;
        if (PyErr_CheckSignals() != 0) return false;
        if (stopRequests.load(std::memory_order_relaxed) != stopsBefore) {
            PyErr_SetNone(PyExc_KeyboardInterrupt);
            return false;
        }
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
