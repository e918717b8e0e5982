#include "console/screen_buffer.hpp"

namespace zembranox::console {

std::string ScreenBuffer::text(int row, int column, int count) const {
    std::string line;
    for (int c = column; c < column + count && c <= screenColumns; ++c) {
        line.push_back(static_cast<char>(at(row, c).character));
    }
    return line;
}

}  // namespace zembranox::console
