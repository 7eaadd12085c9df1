// Save and load of each key type through the store, and the split of one operation:
// key derivation, cipher, XML, Base64, file replacement.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "game/records/Defaults.h"
#include "game/records/SaveKeys.h"
#include "platform/core/DataDir.h"
#include "platform/core/Log.h"
#include "platform/save/Crypto.h"
#include "platform/save/Rijndael.h"
#include "platform/save/SaveStore.h"

namespace {
using namespace ob;
using namespace ob::game;

// The folder: $OB_BENCH_DIR when set (to measure a real disk), else the temp folder.
std::filesystem::path benchFolder() {
    const char* env = std::getenv("OB_BENCH_DIR");
    // An empty OB_BENCH_DIR counts as unset, so the path never starts from an empty string.
    std::filesystem::path p =
        env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
    // The process id keeps two runs at the same time out of each other's folder.
    p /= "ob-save-bench-" + std::to_string(::getpid());
    std::filesystem::create_directories(p);
    return p;
}

// Builds the store on the first call and hands the same one to every benchmark, so they all work
// in one folder. Quiet is set before the store is made.
const save::SaveStore& benchStore() {
    static const save::SaveStore store = [] {
        log::setQuiet(true);
        save::Config c = save::defaultConfig();
        c.baseFolder = benchFolder();
        return save::SaveStore(c);
    }();
    return store;
}

template <class T>
T sample() {
    // Only the branch that matches T is compiled, so T(12345) need not be valid for the record
    // types. Of the types registered below, only int reaches it.
    if constexpr (std::is_same_v<T, GundataList>)
        return defaultWeaponList();
    else if constexpr (std::is_same_v<T, settings>)
        return defaultSettings();
    else if constexpr (std::is_same_v<T, controls>)
        return defaultControls();
    else if constexpr (std::is_same_v<T, Difficulty>)
        return Difficulty::med;
    else if constexpr (std::is_same_v<T, bool>)
        return true;
    else
        return T(12345);
}

// The value is made before the loop and stays out of the timing. The key is the same on each pass,
// so passes after the first save over an existing record.
template <class T>
void BM_Save(benchmark::State& state) {
    const T v = sample<T>();
    for (auto _ : state) benchmark::DoNotOptimize(benchStore().save("bench", v));
}

template <class T>
void BM_Load(benchmark::State& state) {
    // All types share the key "bench", so a record of type T has to be put there first, whatever
    // an earlier benchmark left. It also lets a load run alone under a filter.
    benchStore().save("bench", sample<T>());
    for (auto _ : state) benchmark::DoNotOptimize(benchStore().tryLoad<T>("bench"));
}

BENCHMARK(BM_Save<int>)->Name("Save/int")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save<bool>)->Name("Save/boolean")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save<Difficulty>)->Name("Save/Difficulty")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save<settings>)->Name("Save/settings")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save<controls>)->Name("Save/controls")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save<GundataList>)->Name("Save/ArrayOfGundata")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load<int>)->Name("Load/int")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load<bool>)->Name("Load/boolean")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load<Difficulty>)->Name("Load/Difficulty")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load<settings>)->Name("Load/settings")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load<controls>)->Name("Load/controls")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load<GundataList>)->Name("Load/ArrayOfGundata")->Unit(benchmark::kMicrosecond);

// The split, on the largest record (the nine-gun list).
std::string gundataXml() {
    return save::XmlSerializer().serialize(save::toElement(defaultWeaponList()));
}

// SHA-1 gives 20 bytes a block, so a 32-byte key takes two blocks: 2 x 1000 HMAC rounds for each
// derivation.
void BM_SplitKeyDerivation(benchmark::State& state) {
    const std::string salt(32, 's');
    for (auto _ : state)
        benchmark::DoNotOptimize(save::pbkdf2HmacSha1("plumcider", salt, 1000, 32));
}
BENCHMARK(BM_SplitKeyDerivation)->Name("Split/PBKDF2-1000")->Unit(benchmark::kMicrosecond);

void BM_SplitEncrypt(benchmark::State& state) {
    // The cipher's input is the XML after its first Base64 layer, not the bare XML. Text, key and
    // IV are ready before the loop, so only the CBC pass is timed.
    const std::string text = save::base64Encode(gundataXml());
    save::Rijndael r(32, std::string(32, 'k'));
    const std::string iv(32, 'i');
    for (auto _ : state) benchmark::DoNotOptimize(save::cbcEncrypt(r, iv, text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SplitEncrypt)
    ->Name("Split/Rijndael256-CBC-encrypt-gundata")
    ->Unit(benchmark::kMicrosecond);

void BM_SplitDecrypt(benchmark::State& state) {
    const std::string text = save::base64Encode(gundataXml());
    save::Rijndael r(32, std::string(32, 'k'));
    const std::string iv(32, 'i');
    // Encrypted once, outside the timing, with the same key and IV that the loop decrypts with;
    // another IV would garble the first block.
    const std::string c = save::cbcEncrypt(r, iv, text);
    std::string out, why;
    for (auto _ : state) benchmark::DoNotOptimize(save::cbcDecrypt(r, iv, c, out, why));
    // Counts plaintext bytes, as the encrypt benchmark does, so the two rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SplitDecrypt)
    ->Name("Split/Rijndael256-CBC-decrypt-gundata")
    ->Unit(benchmark::kMicrosecond);

void BM_SplitXmlWrite(benchmark::State& state) {
    // Building the list is kept out of the timing; turning it into elements and writing the text
    // are both in it.
    const GundataList list = defaultWeaponList();
    for (auto _ : state)
        benchmark::DoNotOptimize(save::XmlSerializer().serialize(save::toElement(list)));
}
BENCHMARK(BM_SplitXmlWrite)->Name("Split/XML-write-gundata")->Unit(benchmark::kMicrosecond);

void BM_SplitXmlRead(benchmark::State& state) {
    const std::string xml = gundataXml();
    for (auto _ : state) {
        // Declared inside the loop so that each pass parses into empty objects; making and freeing
        // them is part of the time.
        save::Element root;
        std::string why;
        GundataList list;
        save::XmlSerializer().deserialize(xml, root, why);
        benchmark::DoNotOptimize(save::fromElement(root, list, why));
    }
}
BENCHMARK(BM_SplitXmlRead)->Name("Split/XML-read-gundata")->Unit(benchmark::kMicrosecond);

void BM_SplitBase64(benchmark::State& state) {
    const std::string xml = gundataXml();
    std::string back;
    for (auto _ : state) {
        const std::string a = save::base64Encode(xml);
        // Each layer turns 3 bytes into 4 characters, so 900 bytes of XML become 1200, then 1600.
        // The decode below takes off the outer layer, which leaves a copy of the first encoding.
        const std::string b = save::base64Encode(a);  // both layers of a save
        benchmark::DoNotOptimize(save::base64Decode(b, back));
    }
}
BENCHMARK(BM_SplitBase64)->Name("Split/Base64-two-layers-gundata")->Unit(benchmark::kMicrosecond);

void BM_SplitFileReplace(benchmark::State& state) {
    // A fixed size keeps this figure independent of the record format. It depends on the disk
    // behind the folder, which OB_BENCH_DIR selects.
    const std::string bytes(3500, 'A');
    const auto target = benchStore().folder() / "replace";
    for (auto _ : state) benchmark::DoNotOptimize(save::replaceFile(target, bytes, "bench"));
}
BENCHMARK(BM_SplitFileReplace)
    ->Name("Split/file-replace-with-fsync")
    ->Unit(benchmark::kMicrosecond);

void BM_SplitFileRead(benchmark::State& state) {
    const auto target = benchStore().folder() / "replace";
    // Writes the file itself, so this does not rely on the replace benchmark having run. Repeated
    // reads usually come from the system's file cache, not the disk.
    save::replaceFile(target, std::string(3500, 'A'), "bench");
    std::string out;
    for (auto _ : state) benchmark::DoNotOptimize(ob::readWholeFile(target, out));
}
BENCHMARK(BM_SplitFileRead)->Name("Split/file-read")->Unit(benchmark::kMicrosecond);

}  // namespace
