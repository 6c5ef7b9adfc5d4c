#pragma once

// The live view's operation panel as the players' sendServer and
// slot_receiveServer name it. The players never look inside it: it is a
// tag, complete so that typed connects can carry a pointer to it.
class liveviewOperatorWinWidget
{
};
