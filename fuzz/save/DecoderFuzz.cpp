// libFuzzer target: everything that reads a key's file must reject any input without
// crashing: the store's text decoding (byte-order marks, UTF-16), the save encoder's
// decoder, the XML reader and the typed records read from the tree. Built only with
// clang (see tests/save/CMakeLists.txt):
//   cmake -DCMAKE_CXX_COMPILER=clang++ ... && ninja fuzz_save_decoder
//   tests/save/fuzz_save_decoder -max_total_time=60 -max_len=4096 CORPUS_DIR
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/records/Difficulty.h"
#include "game/records/Gundata.h"
#include "game/records/controls.h"
#include "game/records/settings.h"
#include "platform/save/Encoder.h"
#include "platform/save/SaveStore.h"
#include "platform/save/Schema.h"
#include "platform/save/Serializer.h"

namespace {

// Reads the tree as every type a key can hold.
void readAsEveryType(const ob::save::Element& root) {
    std::string why;
    int i = 0;
    bool b = false;
    ob::game::Difficulty d{};
    ob::game::GundataList guns;
    ob::game::settings s;
    ob::game::controls c;
    ob::save::fromElement(root, i, why);
    ob::save::fromElement(root, b, why);
    ob::save::fromElement(root, d, why);
    ob::save::fromElement(root, guns, why);
    ob::save::fromElement(root, s, why);
    ob::save::fromElement(root, c, why);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The whole path of a load, as the game configures it (the build's password).
    static const ob::save::SaveStore store(ob::save::defaultConfig());
    ob::save::Element stored;
    std::string why;
    if (store.decodeBytes(input, stored, why)) readAsEveryType(stored);
    // The XML reader and the typed records on their own, where the fuzzer can reach.
    ob::save::Element root;
    if (ob::save::XmlSerializer().deserialize(input, root, why)) {
        readAsEveryType(root);
        ob::save::XmlSerializer::compact(root);
    }
    return 0;
}
