/*
 * Registers log kind AddThing under number 13 with two text keys.
 */
namespace LogKind {
KELVANE_LOG_KIND(AddThing, 13, "TK_AddThing", "TK_LogContentAddThing")
}
