// libFuzzer target: "config.ini" as a user or a damaged disk may leave it is
// read (the client's records, the log system's [Log] section) or set aside,
// never a crash.

#include "clientlib/config/appconfigini.h"
#include "tests/fuzz/fuzzsupport.h"
#include "util/logsettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    AppConfigIni ini;
    AppConfigIni::parse(fuzz::bytesOf(data, size), &ini);
    const QString path = fuzz::asFile(data, size, QStringLiteral("config.ini"));
    LogSettings::read(QFile::encodeName(path).toStdString());
    LogSettings::parseLevels(std::string(reinterpret_cast<const char *>(data), size));
    return 0;
}
