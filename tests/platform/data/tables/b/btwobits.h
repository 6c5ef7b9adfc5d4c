// Two bits of the mask for one button.
KELVANE_ROW_BUTTON(OpenAndClose, 192, 40, "TK_OpenAndClose", "")
