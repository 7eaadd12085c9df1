// libFuzzer target: the save encoder's decoder and the XML reader must reject any
// input without crashing. Built only with clang (see tests/save/CMakeLists.txt):
//   cmake -DCMAKE_CXX_COMPILER=clang++ ... && ninja fuzz_save_decoder
//   tests/save/fuzz_save_decoder -max_total_time=60 -max_len=4096 CORPUS_DIR
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/save/Encoder.h"
#include "platform/save/Schema.h"
#include "platform/save/Serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string text, why;
    ob::save::SaveEncoder().decode(input, "plumcider", text, why);
    ob::save::Element root;
    if (ob::save::XmlSerializer().deserialize(input, root, why)) {
        std::vector<int> list;
        ob::save::fromElement(root, list, why);
        int i = 0;
        ob::save::fromElement(root, i, why);
        ob::save::XmlSerializer::compact(root);
    }
    return 0;
}
