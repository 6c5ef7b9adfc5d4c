/*
 * Turns the text of an ini file into a LogSettings. read loads the whole file, walks it line by
 * line with a flag for the section it is in, and passes each value through the trimming, unquoting
 * and number helpers. A number or file name is stored only after passing its checks, so a bad one
 * leaves what stood before. Level differs: whatever parseLevels returns replaces the whole map,
 * even when it is empty.
 */
#include "util/logsettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

namespace {

// Log files smaller than this would rotate on nearly every line.
constexpr std::int64_t kMinFileSizeBytes = 1024;
// The file channel counts sizes in an int.
constexpr std::int64_t kMaxFileSizeBytes = 0x7fffffff;

std::string trimmed(const std::string &s)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    auto first = std::find_if_not(s.begin(), s.end(), isBlank);
    // base() gives the position just past the last non-blank character. If everything is blank,
    // first is the end and last the beginning, so the comparison below yields an empty string.
    auto last = std::find_if_not(s.rbegin(), s.rend(), isBlank).base();
    return first < last ? std::string(first, last) : std::string();
}

bool equalsIgnoringCase(const std::string &a, const char *b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    // Both texts must end together, so neither "Lo" nor "Logs" equals "Log".
    return i == a.size() && !b[i];
}

// from_chars, unlike strtod and stoi, ignores the process locale (Qt sets
// LC_NUMERIC from the environment) and refuses trailing garbage here.
bool toInt(const std::string &text, int *out)
{
    const char *end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    // "3x" fails on ptr == end although *out is already 3, so callers parse into a local and use
    // it only on true.
    return ec == std::errc() && ptr == end && !text.empty();
}

bool toDouble(const std::string &text, double *out)
{
    const char *end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, *out);
    // from_chars also accepts "inf" and "nan", which isfinite turns away.
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(*out);
}

std::string unquoted(const std::string &value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

std::map<std::string, int> LogSettings::parseLevels(const std::string &text)
{
    std::map<std::string, int> levels;
    std::size_t start = 0;
    // Without a further comma, start becomes size + 1 and the loop ends; a trailing comma only
    // adds an empty entry, skipped for lack of a colon.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string entry = text.substr(start, comma - start);
        const std::size_t colon = entry.find(':');
        if (colon != std::string::npos) {
            const std::string module = trimmed(entry.substr(0, colon));
            int level = 0;
            // A module named twice keeps its last usable level: "CU:1,CU:3" gives 3.
            if (!module.empty() && toInt(trimmed(entry.substr(colon + 1)), &level))
                levels[module] = level;
        }
        start = comma + 1;
    }
    return levels;
}

LogSettings LogSettings::read(const std::string &iniPath)
{
    LogSettings settings;
    std::ifstream in(iniPath, std::ios::binary);
    if (!in)
        return settings;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0)
        content.erase(0, 3);

    bool inLog = false;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t eol = content.find('\n', start);
        if (eol == std::string::npos)
            eol = content.size();
        const std::string line = trimmed(content.substr(start, eol - start));
        start = eol + 1;

        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // An unclosed header such as "[Log" ends the current section, and its keys are skipped
            // until the next header.
            inLog = close != std::string::npos && equalsIgnoringCase(trimmed(line.substr(1, close - 1)), "Log");
            continue;
        }
        if (!inLog)
            continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = trimmed(line.substr(0, eq));
        // Trimming comes before unquoting, so blanks inside the quotes survive. Only the first '='
        // splits the line; later ones belong to the value.
        const std::string value = unquoted(trimmed(line.substr(eq + 1)));

        if (equalsIgnoringCase(key, "Type")) {
            int type = 0;
            if (toInt(value, &type) && type >= 1 && type <= 3)
                settings.type = type;
        } else if (equalsIgnoringCase(key, "Level")) {
            settings.levels = parseLevels(value);
        } else if (equalsIgnoringCase(key, "Size")) {
            double megabytes = 0;
            if (toDouble(value, &megabytes) && megabytes > 0) {
                const double bytes = std::round(megabytes * 1024 * 1024);
                // The upper limit is tested in double, since converting a double too large for
                // int64 is undefined. 1.5 gives 1572864 bytes; 0.0001 rounds to 105 and is raised
                // to 1024.
                settings.fileSizeBytes = std::clamp<std::int64_t>(
                    bytes > double(kMaxFileSizeBytes) ? kMaxFileSizeBytes : std::int64_t(bytes),
                    kMinFileSizeBytes, kMaxFileSizeBytes);
            }
        } else if (equalsIgnoringCase(key, "Days")) {
            int days = 0;
            if (toInt(value, &days) && days > 0)
                settings.days = days;
        } else if (equalsIgnoringCase(key, "LogFileName")) {
            if (!value.empty() && value != "." && value != ".." && value.find('/') == std::string::npos
                && value.find('\0') == std::string::npos)
                settings.fileName = value;
        }
    }
    return settings;
}
