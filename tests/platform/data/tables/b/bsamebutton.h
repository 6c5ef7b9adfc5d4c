// The same name as a's Lock.
KELVANE_ROW_BUTTON(Lock, 256, 30, "TK_Lock", "")
