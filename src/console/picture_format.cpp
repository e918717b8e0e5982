#include "console/picture_format.hpp"

namespace zembranox::console {

std::string formatPicture(std::string_view picture, std::initializer_list<PictureValue>) {
    // Placeholder until the formatter lands.
    return std::string(picture);
}

}  // namespace zembranox::console
