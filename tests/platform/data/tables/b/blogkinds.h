namespace LogKind {
// The same number as a's AddThing.
KELVANE_LOG_KIND(RemoveThing, 13, "TK_RemoveThing", "TK_LogContentRemoveThing")
}
