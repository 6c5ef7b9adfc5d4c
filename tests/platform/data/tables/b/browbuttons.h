// The same bit as a's Open.
KELVANE_ROW_BUTTON(Close, 64, 20, "TK_Close", "")
