// The same place as a's Open.
KELVANE_ROW_BUTTON(Close, 128, 10, "TK_Close", "")
