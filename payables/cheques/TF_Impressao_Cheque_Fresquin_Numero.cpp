/*
 * Builds a filter dialog around a single spin box, left public so that the number can be read
 * straight from it.
 */
#include "TF_Impressao_Cheque_Fresquin_Numero.h"

#include <QFormLayout>
#include <QSpinBox>

namespace praxo {

TF_Impressao_Cheque_Fresquin_Numero::TF_Impressao_Cheque_Fresquin_Numero(QWidget* parent) : TFilter(parent) {
    setObjectName(QStringLiteral("F_Impressao_Cheque_Fresquin_Numero"));
    setWindowTitle(QStringLiteral("Informe o número da cópia cheque..."));
    auto* form = new QFormLayout(Body);
    Edit_Copia = new QSpinBox(Body);
    Edit_Copia->setObjectName(QStringLiteral("Edit_Copia"));
    // A spin box stops at 99 by default, so longer copy numbers need this range.
    Edit_Copia->setRange(0, 999999);
    form->addRow(QStringLiteral("Cópia"), Edit_Copia);
}

} // namespace praxo
