#include "TF_Titulo_Pagar_Detalhe_Custo.h"

#include "forms/base/CachedQuery.h"
#include "forms/base/DataControls.h"

#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <QFormLayout>

namespace praxo {

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(TCachedQuery& linhas, QWidget* parent) : TF_DetailGrid2(parent) {
    setObjectName(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    setWindowTitle(QStringLiteral("Distribuição Financeira"));
    MainTable = &linhas;
    auto* form = new QFormLayout(Body);
    auto edit = [&](const char* name, const char* field, const char* caption) {
        auto* e = new TDBEdit(linhas, QLatin1String(field), Body);
        e->setObjectName(QLatin1String(name));
        form->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    DBEdit1 = edit("DBEdit1", "VALOR", "Valor");
    DBEdit2 = edit("DBEdit2", "CODIGO_OBJETO_CUSTO", "Objeto Custo");
    DBEdit3 = edit("DBEdit3", "CODIGO_EMPENHO", "Empenho");
    DBMemo1 = edit("DBMemo1", "OBSERVACAO", "Observaçâo");
    FirstTabField = DBEdit1;
    // A new line's defaults are written while it is being inserted: show them.
    OnShow = [this] {
        for (TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBMemo1})
            e->Reload();
    };
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick() {
    if (DBEdit3->text().trimmed().isEmpty()) {
        Dialogs().Message(MessageKind::Information, CaptionFor(MessageKind::Information), QStringLiteral("Cadastre um empenho válido!"),
                          mbOK, mbOK);
        DBEdit3->setFocus();
        throw Abort();
    }
    TF_DetailGrid2::B_GravaClick();
}

} // namespace praxo
