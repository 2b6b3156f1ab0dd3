// Tolvane_2's plain window base: a Sair button, F9 and F10 entries hidden, Ctrl+F4 closes.
#pragma once

#include "BaseForms.h"

namespace praxo {

class TCF_Single_Form7 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_Single_Form7(QWidget* parent = nullptr);
    QAction* Localizar;
    QAction* LimparFiltro;
    QAction* Sair1;
    bool LocalizaFiltro() const { return false; }
};

} // namespace praxo
