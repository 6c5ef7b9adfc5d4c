// libFuzzer target: a seed file given to kelvane-sim --seed is applied whole
// or refused, never a crash.

#include "sim/simarea.h"
#include "sim/store/simseed.h"
#include "sim/store/simstore.h"
#include "tests/fuzz/fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_seedjson";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static const QString dataDir = fuzz::scratch() + QStringLiteral("/data");
    static SimStore *store = [] {
        auto *s = new SimStore;
        s->open(dataDir);
        return s;
    }();
    static const SimSeedBook book = simSeedBook();
    const QString seed = fuzz::asFile(data, size, QStringLiteral("seed.json"));
    QString error;
    // The meta value that marks a seeded store goes, so every input is applied.
    store->setMeta(QStringLiteral("seeded"), QString());
    SimSeed::apply(*store, book, seed, dataDir, &error);
    return 0;
}
