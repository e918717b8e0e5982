#include "batch/command_line.hpp"

#include <algorithm>

namespace zembranox::batch {

namespace {
class LineReader {
public:
    LineReader(std::span<const std::string_view> arguments, std::span<const OptionRow> rows,
               std::vector<std::string>& inputs)
        : arguments_(arguments), rows_(rows), inputs_(inputs) {}

    std::string read() {
        bool optionsEnded = false;
        while (next_ < arguments_.size() && error_.empty()) {
            const std::string_view argument = arguments_[next_++];
            if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
                inputs_.emplace_back(argument);
            } else if (argument == "--") {
                optionsEnded = true;
            } else if (argument.starts_with("--")) {
                readLong(argument.substr(2));
            } else {
                readShort(argument.substr(1));
            }
        }
        if (error_.empty() && std::count(inputs_.begin(), inputs_.end(), "-") > 1) {
            error_ = "standard input ('-') can be named only once";
        }
        return error_;
    }

private:
    const OptionRow* find(auto matches) const {
        for (const OptionRow& row : rows_) {
            if (matches(row)) return &row;
        }
        return nullptr;
    }

    void readLong(std::string_view text) {
        const std::size_t equals = text.find('=');
        const std::string_view name = text.substr(0, equals);
        const OptionRow* row = find([&](const OptionRow& r) { return r.longName == name; });
        if (row == nullptr) {
            error_ = "unknown option '--" + std::string(name) + "'";
        } else if (equals != std::string_view::npos) {
            if (!row->takesValue) {
                error_ = "--" + std::string(name) + " takes no value";
            } else {
                error_ = row->apply(text.substr(equals + 1));
            }
        } else {
            applyWithNextValue(*row);
        }
    }

    void readShort(std::string_view text) {
        const char name = text.front();
        const OptionRow* row = find([&](const OptionRow& r) { return r.shortName != 0 && r.shortName == name; });
        if (row == nullptr) {
            error_ = "unknown option '-" + std::string(1, name) + "'";
        } else if (text.size() > 1) {
            error_ = row->takesValue ? row->apply(text.substr(1)) : "-" + std::string(1, name) + " takes no value";
        } else {
            applyWithNextValue(*row);
        }
    }

    void applyWithNextValue(const OptionRow& row) {
        if (!row.takesValue) {
            error_ = row.apply({});
        } else if (next_ == arguments_.size()) {
            error_ = "--" + std::string(row.longName) + " needs a value";
        } else {
            error_ = row.apply(arguments_[next_++]);
        }
    }

    std::span<const std::string_view> arguments_;
    std::span<const OptionRow> rows_;
    std::vector<std::string>& inputs_;
    std::size_t next_ = 0;
    std::string error_;
};
}  // namespace

std::string readCommandLine(std::span<const std::string_view> arguments, std::span<const OptionRow> rows,
                            std::vector<std::string>& inputs) {
    return LineReader(arguments, rows, inputs).read();
}

}  // namespace zembranox::batch
