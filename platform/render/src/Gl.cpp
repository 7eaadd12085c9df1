/*
 * Asks the loader for each listed function, carrying on past a failure but reporting the first
 * name not found.
 */
#include "Gl.h"

namespace ob::gl {

bool Api::load(void* (*loader)(const char*), const char*& missing) {
    missing = nullptr;
#define OB_GL_LOAD(type, name)                         \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!name && !missing) missing = "gl" #name;
    OB_GL_FUNCTIONS(OB_GL_LOAD)
#undef OB_GL_LOAD
    return missing == nullptr;
}

}  // namespace ob::gl
