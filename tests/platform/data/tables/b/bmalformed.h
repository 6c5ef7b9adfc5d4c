/*
 * Declares a log kind whose number is written as a quoted string.
 */
namespace LogKind {
KELVANE_LOG_KIND(BadThing, "14", "TK_Bad", "TK_LogContentBad")
}
