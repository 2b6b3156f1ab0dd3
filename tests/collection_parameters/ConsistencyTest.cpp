// The check of a stored row's repeated columns against the registers: opening the row warns
// about the first register value changed elsewhere (another collection kind of the account
// saved, say); the save writes only the columns it changes, so it is refused only where the
// clerk's change meets a register value changed elsewhere, and a register change elsewhere
// never makes the row unsaveable. The bank's values only warn: the save never writes them.
#include "ParametrosFixture.h"

#include <QTest>

using namespace praxo;
using namespace praxo::test;

namespace {

struct Divergence {
    const char* name;
    const char* sql;       // the change made elsewhere
    const char* field;     // the label in the warning; empty: no warning
    const char* cadastro;  // the register in the warning
    bool saveRefused;
};

class ConsistencyTest : public ParametrosFixture, public ::testing::WithParamInterface<Divergence> {};

QString aviso(const Divergence& c) {
    return QStringLiteral("O Valor antigo do campo \"%1\" dos Parametros de Cobrança está diferente do valor gravado no "
                          "Cadastro de %2! Favor verificar e corrigir antes de fazer qualquer alteração!")
        .arg(QString::fromUtf8(c.field), QString::fromUtf8(c.cadastro));
}

TEST_P(ConsistencyTest, AChangedRegisterIsNamedOnOpeningAndGuardsTheSave) {
    const Divergence c = GetParam();
    saveNewRow();
    db->AdminExec(QString::fromUtf8(c.sql));
    lista->Reabre();
    dialogs->ClearShown();
    onEditor([](TF_ParametrosCobrancaDetalhe& e) {
        type(e, QStringLiteral("CARTEIRA_REMESSA"), QStringLiteral("19"));
        QTest::mouseClick(e.B_Grava, Qt::LeftButton);
        if (e.isVisible())
            QTest::mouseClick(e.B_Sair, Qt::LeftButton);
    });
    const bool avisa = !QString::fromUtf8(c.field).isEmpty();
    if (avisa)
        dialogs->QueueButton(mbOK);  // the warning on opening
    dialogs->QueueButton(mbYes);     // save with essential fields missing
    if (c.saveRefused) {
        dialogs->QueueButton(mbOK);  // the refusal
        dialogs->QueueButton(mbNo);  // leave without saving
    }
    QTest::mouseClick(lista->B_Altera, Qt::LeftButton);
    const QString texto = aviso(c);
    const QString gravada = stored(QStringLiteral("SELECT carteira_remessa FROM praxo_fin.parametros_cobranca")).toString();
    if (QString::fromUtf8(c.field).isEmpty()) {
        EXPECT_EQ(timesShown(QStringLiteral("O Valor antigo do campo")), 0) << lastMessage().toStdString();
        EXPECT_EQ(gravada, QStringLiteral("19"));
        return;
    }
    EXPECT_EQ(dialogs->Shown().front().text, texto);  // on opening
    EXPECT_EQ(timesShown(texto), c.saveRefused ? 2 : 1);
    EXPECT_EQ(gravada, c.saveRefused ? QString() : QStringLiteral("19"));
}

INSTANTIATE_TEST_SUITE_P(
    Registers, ConsistencyTest,
    ::testing::Values(
        Divergence{"banco_local", "UPDATE praxo_fin.banco SET local_pagamento = 'EM QUALQUER AGÊNCIA' WHERE codigo_banco = 237",
                   "Local de Pagamento", "Banco", false},
        Divergence{"banco_leitor_sem_nome_na_conta",
                   "UPDATE praxo_fin.parametros_cobranca SET retorno_cobranca_eletronica = NULL; "
                   "UPDATE praxo_fin.conta_corrente SET retorno_cobranca_eletronica = NULL WHERE sequencial_conta_corrente = 10; "
                   "UPDATE praxo_fin.banco SET retorno_cobranca_eletronica = 'ex_importa_retorno_cobranca_bradesco_v2'",
                   "Processa Retorno", "Banco", false},
        // An account with writer and reader names of its own: the bank's are not in force.
        Divergence{"banco_leitor_com_nome_na_conta",
                   "UPDATE praxo_fin.parametros_cobranca SET retorno_cobranca_eletronica = 'ex_proprio'; "
                   "UPDATE praxo_fin.conta_corrente SET retorno_cobranca_eletronica = 'ex_proprio' "
                   "WHERE sequencial_conta_corrente = 10; "
                   "UPDATE praxo_fin.banco SET retorno_cobranca_eletronica = 'ex_importa_retorno_cobranca_bradesco_v2'",
                   "", "", false},
        Divergence{"conta_beneficiario", "UPDATE praxo_fin.conta_corrente SET codigo_cedente = '1' WHERE sequencial_conta_corrente = 10",
                   "Beneficiário", "Conta Corrente", false},
        Divergence{"conta_padrao_cnab", "UPDATE praxo_fin.conta_corrente SET layout_retorno = 0 WHERE sequencial_conta_corrente = 10",
                   "Padrão CNAB", "Conta Corrente", false},
        Divergence{"carteira_protesto", "UPDATE praxo_fin.carteira SET dias_protesto = 9", "Dias para Protesto", "Carteira", false},
        Divergence{"especie_multa", "UPDATE praxo_fin.especie_cobranca SET multa = 7", "Multa", "Espécie de Cobrança", false},
        Divergence{"especie_descricao", "UPDATE praxo_fin.especie_cobranca SET descricao = 'OUTRA'",
                   "Descrição Espécie de Cobrança", "Espécie de Cobrança", false},
        // The column the clerk changes was changed elsewhere: the save would take it back.
        Divergence{"carteira_remessa", "UPDATE praxo_fin.carteira SET carteira_remessa = '17'", "Carteira Remessa", "Carteira",
                   true},
        // Line breaks do not count in the boleto observation.
        Divergence{"observacao_quebras",
                   "UPDATE praxo_fin.parametros_cobranca SET observacao_boleto = E'linha um\\nlinha dois'; "
                   "UPDATE praxo_fin.conta_corrente SET observacao_boleto = E'linha um\\r\\nlinha dois' "
                   "WHERE sequencial_conta_corrente = 10",
                   "", "", false},
        Divergence{"observacao_texto",
                   "UPDATE praxo_fin.conta_corrente SET observacao_boleto = 'outra' WHERE sequencial_conta_corrente = 10",
                   "Observações Boleto", "Conta Corrente", false}),
    [](const ::testing::TestParamInfo<Divergence>& info) { return std::string(info.param.name); });

} // namespace
