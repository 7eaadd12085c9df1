/*
 * Saves an image as a PNG through stb_image_write, after checking that the pixel buffer covers the
 * stated size.
 */
#include <stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/window/Window.h"

namespace ob {

bool writePng(const std::string& path, const Image& image) {
    if (image.width <= 0 || image.height <= 0 || image.channels < 1 || image.channels > 4 ||
        image.pixels.size() <
            static_cast<std::size_t>(image.width) * image.height * image.channels) {
        log::error("Window", "cannot write " + path + ": empty or short image");
        return false;
    }
    // Our images run bottom to top, PNG rows top to bottom.
    stbi_flip_vertically_on_write(1);
    int ok = stbi_write_png(path.c_str(), image.width, image.height, image.channels,
                            image.pixels.data(), image.width * image.channels);
    // The flip flag is global to the library, so it goes back to 0 before other code writes an
    // image.
    stbi_flip_vertically_on_write(0);
    if (!ok) log::error("Window", "cannot write " + path);
    return ok != 0;
}

}  // namespace ob
