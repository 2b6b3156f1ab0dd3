// The two type switches of the parameter editor and what hangs on them: the account type
// (own engine "Quarlend" or boleto web service "PlugBoleto") decides the CNAB standards and
// remittance types a row may take and the own engine's file fields; and the adjustment of
// the pages' groups to their check boxes when the editor is shown.
#include "TF_ParametrosCobrancaDetalhe.h"

#include "ControlesLigados.h"

#include "forms/base/CachedQuery.h"
#include "platform/Dataset.h"
#include "platform/Field.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QStandardItemModel>
#include <QToolButton>

namespace praxo {

namespace {

// The remittance types each account type offers, in the combo's order.
const TDBChoice::Items& tiposRemessa(bool web) {
    static const TDBChoice::Items proprio = {{QStringLiteral("SM"), QStringLiteral("Quarlend Manual")}};
    static const TDBChoice::Items servico = {{QStringLiteral("PM"), QStringLiteral("PlugBoleto Manual")},
                                             {QStringLiteral("PA"), QStringLiteral("PlugBoleto Automático")}};
    return web ? servico : proprio;
}

void habilita(QWidget* w, bool on) {
    if (w)
        w->setEnabled(on);
}

} // namespace

void TF_ParametrosCobrancaDetalhe::CMB_TipoChange(bool escolhaDoUsuario) {
    const bool web = table_.FieldByName(QStringLiteral("TIPO_COBRANCA_CONTA")).AsString().trimmed() == QLatin1String("P");
    const bool homologada = table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() == 1;
    // "240 Autbank" (3) and "444" (2) are files of the own engine only.
    if (auto* modelo = qobject_cast<QStandardItemModel*>(CXRDG_CNAB->model()))
        for (int i = 0; i < CXRDG_CNAB->count(); ++i) {
            const int layout = CXRDG_CNAB->itemData(i).toInt();
            if (layout == 0)
                CXRDG_CNAB->setItemText(i, web ? QStringLiteral("240") : QStringLiteral("240 Febraban"));
            if (QStandardItem* item = modelo->item(i))
                item->setEnabled(!web || layout == 0 || layout == 1);
        }
    if (web && escolhaDoUsuario && !homologada) {
        // A row switched to the web service leaves the standards it cannot keep for their
        // equivalent: 240 Autbank for 240, 444 for 400.
        Field& layout = table_.FieldByName(QStringLiteral("LAYOUT_REMESSA"));
        const int atual = layout.AsInteger();
        if (!layout.IsNull() && (atual == 3 || atual == 2)) {
            if (table_.State() == DatasetState::Browse)
                table_.Edit();
            layout.SetValue(atual == 3 ? 0 : 1);
        }
    }
    CarregaTiposRemessa();
    HabilitaCamposRemessa();
    HabilitaArquivoRetorno();
    CMB_TipoRemessaChange();
    for (QWidget* w : GBX_HomologSync->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != static_cast<QWidget*>(DBTArquivoSync))
            w->setEnabled(web && !homologada);
}

void TF_ParametrosCobrancaDetalhe::CarregaTiposRemessa() {
    auto* combo = qobject_cast<TDBChoice*>(controles_.value(QStringLiteral("TIPO_REMESSA")));
    if (!combo)
        return;
    const bool web = table_.FieldByName(QStringLiteral("TIPO_COBRANCA_CONTA")).AsString().trimmed() == QLatin1String("P");
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    for (const auto& [codigo, rotulo] : tiposRemessa(web))
        combo->addItem(rotulo, codigo);
    const QString atual = table_.FieldByName(QStringLiteral("TIPO_REMESSA")).AsString().trimmed();
    combo->setCurrentIndex(web && atual == QLatin1String("PA") ? 1 : 0);
    combo->update();
}

void TF_ParametrosCobrancaDetalhe::CMB_TipoRemessaChange() {
    auto* combo = qobject_cast<TDBChoice*>(controles_.value(QStringLiteral("TIPO_REMESSA")));
    if (!combo || !table_.Active() || table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() == 1)
        return;
    const QVariant codigo = combo->currentIndex() < 0 ? QVariant() : combo->currentData();
    Field& tipo = table_.FieldByName(QStringLiteral("TIPO_REMESSA"));
    // Only a type the combo does not offer changes the row.
    if (tipo.AsString().trimmed() == codigo.toString())
        return;
    if (table_.State() == DatasetState::Browse)
        table_.Edit();
    tipo.SetValue(codigo);
}

void TF_ParametrosCobrancaDetalhe::HabilitaCamposRemessa() {
    const bool proprio = table_.FieldByName(QStringLiteral("TIPO_COBRANCA_CONTA")).AsString().trimmed() != QLatin1String("P");
    const bool livre = table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() != 1;
    const int layout = table_.FieldByName(QStringLiteral("LAYOUT_REMESSA")).AsInteger();
    // The layout versions belong to the two CNAB 240 standards.
    const bool cnab240 = layout == 0 || layout == 3;
    habilita(controles_.value(QStringLiteral("VERSAO_LEIAUTE_ARQUIVO")), livre && proprio && cnab240);
    habilita(controles_.value(QStringLiteral("VERSAO_LEIAUTE_LOTE")), livre && proprio && cnab240);
    habilita(controles_.value(QStringLiteral("REMESSA_COBRANCA_ELETRONICA")), livre && proprio);
    habilita(controles_.value(QStringLiteral("PREFIXO_REMESSA")), livre && proprio);
}

void TF_ParametrosCobrancaDetalhe::HabilitaArquivoRetorno() {
    const bool proprio = table_.FieldByName(QStringLiteral("TIPO_COBRANCA_CONTA")).AsString().trimmed() != QLatin1String("P");
    const bool livre = table_.FieldByName(QStringLiteral("HOMOLOGADA")).AsInteger() != 1;
    habilita(controles_.value(QStringLiteral("RETORNO_COBRANCA_ELETRONICA")), livre && proprio);
}

void TF_ParametrosCobrancaDetalhe::AjustaGruposTela() {
    AplicaGruposDosCampos();
    AplicaCaucionada();
    CMB_TipoChange();
    ReabreBoletosHomolog();
}

} // namespace praxo
