/*
 * Declares a second AddThing, under number 14 with other text keys.
 */
namespace LogKind {
KELVANE_LOG_KIND(AddThing, 14, "TK_AddOther", "TK_LogContentAddOther")
}
