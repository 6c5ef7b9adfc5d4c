/* Two row buttons with different bits, 64 and 4096, and different places. */
KELVANE_ROW_BUTTON(Open, 64, 10, "TK_Open", ":/images/open_16.png")
KELVANE_ROW_BUTTON(Lock, 4096, 5, "TK_Lock", "")
