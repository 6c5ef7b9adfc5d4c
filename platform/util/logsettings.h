#pragma once

#include <cstdint>
#include <map>
#include <string>

// The [Log] section of the client configuration file, as the log system uses
// it. Values missing or unusable in the file keep the defaults below, which
// are those of the default configuration file.
struct LogSettings
{
    // 1 console only, 2 file only, 3 both.
    int type = 3;
    // Module name ("CU", "DAX", ...) to level; see ivlog.h for the levels.
    std::map<std::string, int> levels{{"CU", 3}, {"DAX", 3}};
    // Size of one log file in bytes ("Size" is in MB; fractions are allowed).
    std::int64_t fileSizeBytes = 10 * 1024 * 1024;
    // Days an archived log file is kept.
    int days = 7;
    // A plain file name; anything that would leave the log directory falls
    // back to the default.
    std::string fileName = "cu.log";

    bool writesConsole() const { return type == 1 || type == 3; }
    bool writesFile() const { return type == 2 || type == 3; }

    // Reads the [Log] section of an ini file (UTF-8, optional byte-order mark,
    // CR LF or LF, ";" and "#" comments, quoted values, trailing blanks).
    // Section and key names match without regard to case. A missing file gives
    // the defaults. Only the [Log] section is looked at: nothing else of the
    // file (which holds passwords) is kept or reported.
    static LogSettings read(const std::string &iniPath);

    // "CU:3,DAX:3" to {CU: 3, DAX: 3}; blanks around entries are allowed,
    // entries without a module name or a whole-number level are skipped.
    static std::map<std::string, int> parseLevels(const std::string &text);
};
