/*
 * Fills the function table by name through the caller's loader and searches the context's
 * extension list entry by entry.
 */
#include "Gl.h"

#include <cstring>

namespace ob::gl {

bool Api::load(void* (*loader)(const char*), const char*& missing) {
    // Loading continues past a gap, so this keeps the first missing name while later pointers are
    // still filled.
    missing = nullptr;
#define OB_GL_LOAD(type, name)                         \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!name && !missing) missing = "gl" #name;
    OB_GL_FUNCTIONS(OB_GL_LOAD)
#undef OB_GL_LOAD
    return missing == nullptr;
}

bool Api::hasExtension(const char* name) const {
    GLint count = 0;
    GetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* ext = reinterpret_cast<const char*>(GetStringi(GL_EXTENSIONS, i));
        if (ext && std::strcmp(ext, name) == 0) return true;
    }
    return false;
}

}  // namespace ob::gl
