// How each of Tolvane's screen exports opens its screen: guarded like every export, the
// screen's button errors sent to the library's error window, the screen made on the
// library's session and shown modal (freed afterwards) or modeless.
#pragma once

#include <functional>

class QWidget;

namespace praxo {

class Session;

int AbreTelaTolvane(bool modal, const std::function<QWidget*(Session&)>& cria);

} // namespace praxo
