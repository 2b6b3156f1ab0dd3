// The modality form's read-only modes: a title of a closed incoming invoice shows its
// instruction and nothing more, and a title with a separate payee takes the payee's data
// only from the payee register.
#include "TF_Titulo_Pagar_Detalhe_Modalidade.h"

#include "ChoiceBox.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"
#include "forms/base/HabilitaControles.h"

#include <QTabWidget>
#include <QToolButton>

namespace praxo {

using modality::ChoiceBox;

void TF_Titulo_Pagar_Detalhe_Modalidade::somenteLeitura() {
    // Edits on the pages become read-only; every other control there is disabled.
    HabilitaControles(*PageControl1, false);
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit2, SpeedButton6, SpeedButton7, B_Novo, B_Grava, B_AtualizaCadForn, B_Leitor})
        if (w) w->setEnabled(false);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::favorecidoSomenteLeitura() {
    // The payee's data come from the payee register through the editor.
    for (const char* name : {"SpeedButton2", "SpeedButton8", "psqBancoBB1", "psqBancoReal1", "psqBancoUnb1", "psqBancoCtb1",
                             "psqBancoItau1", "psqBancoSantander1", "psqBancoBradesco", "SpeedButton29"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) w->setEnabled(false);
    static const QStringList columns = {"CODIGO_BANCO_FORNECEDOR", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                                        "DIGITO_CONTA_FORNECEDOR", "RAZAO_SOCIAL_FAVORECIDO", "CONTA_CORRENTE_FORNECEDOR",
                                        "CNPJ_CPF_FAVORECIDO"};
    for (TDBEdit* e : findChildren<TDBEdit*>())
        if (columns.contains(e->DataField(), Qt::CaseInsensitive)) e->setReadOnly(true);
    for (ChoiceBox* c : findChildren<ChoiceBox*>())
        if (c->DataField().compare(QLatin1String("TIPO_PESSOA_FAVORECIDO"), Qt::CaseInsensitive) == 0) c->setEnabled(false);
}

bool TF_Titulo_Pagar_Detalhe_Modalidade::FormCloseQuery() {
    if (!NotaEntradaFechada) return TF_DetailGrid2::FormCloseQuery();
    // What the page rules wrote while showing the row is not the user's: it is dropped.
    if (MainTable) Cancela();
    return true;
}

} // namespace praxo
