// The registers every settlement suite starts from: company 1 with its financial
// parameters and ledger accounts, the six settlement kinds, a bank account, two clients and
// open titles (100,00, 50,00 and 25,50 of client 1 due on 2026-03-01, one of client 2).
#pragma once

#include "database/Session.h"
#include "forms/base/ModalPresenter.h"
#include "platform/ScriptedDialogs.h"
#include "support/QtTestEnvironment.h"
#include "support/TestDatabase.h"
#include "support/TypeAndLeave.h"

#include <QDateTimeEdit>
#include <QDialog>
#include <QInputDevice>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace praxo::test {

inline const char* kLiquidacaoFixture = R"SQL(
INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, cnpj, cidade, uf, codigo_historico_recebimento)
VALUES (1, 'MATRIZ LTDA', '12345678000195', 'SÃO PAULO', 'SP', 10);
INSERT INTO praxo_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'REAL', 'R$');
INSERT INTO praxo_fin.especie_titulo VALUES (1, 'DM', 'DUPLICATA MERCANTIL'), (2, 'NPR', 'NOTA PROMISSÓRIA'),
  (3, 'CH', 'CHEQUE');
INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, cgc, endereco, numero, bairro, cidade, uf) VALUES
  (1, 'CLIENTE UM LTDA', '11222333000181', 'RUA A', '10', 'CENTRO', 'CAMPINAS', 'SP'),
  (2, 'CLIENTE DOIS LTDA', '22333444000190', 'RUA B', '20', 'CENTRO', 'SANTOS', 'SP');
INSERT INTO praxo_fin.banco (codigo_banco, nome) VALUES (237, 'BRADESCO'), (341, 'ITAÚ');
INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) VALUES
  (1, 237, '0123', 'CENTRO'), (2, 341, '0500', 'PAULISTA');
INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, nome)
VALUES (10, 1, 1, 222, 'BRADESCO MOVIMENTO'), (11, 1, 2, 333, 'ITAÚ MOVIMENTO'), (12, 1, 2, 222, 'ITAÚ MESMO NÚMERO');
INSERT INTO praxo_fis.conta_contabil (codigo_conta_contabil, codigo_empresa, conta, descricao) VALUES
  (31, 1, '3.1.1', 'JUROS RECEBIDOS'), (32, 1, '3.1.2', 'MULTAS RECEBIDAS'),
  (41, 1, '4.1.1', 'DESCONTOS CONCEDIDOS'), (42, 1, '4.1.2', 'ABATIMENTOS');
INSERT INTO praxo_fin.historico_bancario (codigo_historico_bancario, descricao, codigo_especie_movimento) VALUES
  (10, 'RECEBIMENTO DE TÍTULO', 'CR');
INSERT INTO praxo_fin.especie_movimento (codigo_especie_movimento, descricao, tipo) VALUES ('CR', 'CRÉDITO', 'C');
INSERT INTO praxo_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, sequencial_conta_corrente,
                                  permite_alterar_conta, codigo_historico_bancario) VALUES
  (1, 'A VISTA', 'D', 1, NULL, 0, NULL), (2, 'BANCO', 'B', 1, 10, 1, 10), (3, 'CHEQUE PRÉ', 'C', 1, 10, 1, NULL),
  (4, 'CONVERSÃO', 'V', 1, NULL, 0, NULL), (5, 'CANCELAMENTO', 'N', 1, NULL, 0, NULL),
  (6, 'DESCONTO FOLHA', 'F', 1, NULL, 0, NULL), (7, 'OUTRO', 'X', 1, NULL, 0, NULL);
INSERT INTO praxo_fin.parametros (codigo_empresa, rec_acrescimo1, rec_acrescimo2, rec_desconto1, rec_desconto2,
    rec_acrescimo1_multa, rec_acrescimo1_mora, rec_desconto1_desconto_ate, rec_desconto1_abatimento,
    sequencial_especie_cheque)
VALUES (1, 31, 32, 41, 42, 1, 1, 1, 0, 3);
INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, numero_titulo,
    sequencial_especie_titulo, codigo_cliente, data_emissao, data_vencimento, valor, multa, mora_diaria, desconto,
    data_desconto, abatimento) VALUES
  (101, 1, 1, 'A-101', 1, 1, DATE '2026-02-01', DATE '2026-03-01', 100.00, 2, 0.50, 0, NULL, 0),
  (102, 1, 1, 'A-102', 1, 1, DATE '2026-02-01', DATE '2026-03-01', 50.00, 0, 0, 0, NULL, 0),
  (103, 1, 1, 'A-103', 1, 1, DATE '2026-02-01', DATE '2026-03-01', 25.50, 0, 0, 0, NULL, 0),
  (201, 1, 1, 'B-201', 1, 2, DATE '2026-02-01', DATE '2026-04-30', 333.33, 0, 0, 1.5, DATE '2026-03-10', 0);
SELECT setval('praxo_fin.sq_titulo_receber', 1000);
INSERT INTO praxo_rh.funcionario (id_funcionario, username, cancelar_liquidacao) VALUES (1, 'praxo_app', 1);
)SQL";

// The dialogs a screen opens, each answered by the act named after it; one without an act
// is cancelled.
using AtosDosDialogos = std::map<QString, std::function<void(QDialog&)>>;
inline void AtendeDialogos(AtosDosDialogos& atos) {
    SetModalRunner([&atos](QDialog& d) {
        d.setResult(QDialog::Rejected);
        auto it = atos.find(d.objectName());
        if (it != atos.end())
            it->second(d);
        else
            d.done(QDialog::Rejected);
        return d.result();
    });
}

// What the clerk types into a field of a dialog the screen opened: the dialog shown and
// active, the field typed over key by key and left with Tab.
inline void TypeInDialog(QDialog& d, QLineEdit* field, const QString& text) {
    if (!d.isVisible())
        d.show();
    TypeInActiveWindow(field, text);
}
// The same for a date box: the date typed as the box shows it.
inline void TypeInDialog(QDialog& d, QDateTimeEdit* box, const QDate& date) {
    if (!d.isVisible())
        d.show();
    TypeDateInActiveWindow(box, date);
}

class LiquidacaoBase : public ::testing::Test {
protected:
    void SetUp() override {
        PRAXO_REQUIRE_DATABASE();
        QInputDevice::devices();  // key events then use this device, not one made at exit's expense
        EnsureQtApplication();
        db = std::make_unique<TestDatabase>();
        CarregaDados();
        if (HasFatalFailure())
            return;
        session.Adopt(db->ConnectAsHost(1));
        dialogs = std::make_shared<ScriptedDialogs>();
        dialogs->SetDefaultConfirmation(true);
        SetDialogBackend(dialogs);
    }
    void TearDown() override {
        if (HasFailure() && dialogs)
            for (const ShownDialog& d : dialogs->Shown())
                std::fprintf(stderr, "dialog %s: %s\n", qPrintable(d.kind), qPrintable(d.text));
    }
    // The registers the suite starts from.
    virtual void CarregaDados() { db->AdminExec(QString::fromUtf8(kLiquidacaoFixture)); }
    QString Valor(const QString& sql) {
        const QVariant v = session.SelectValue(sql);
        return v.isValid() ? v.toString() : QStringLiteral("<null>");
    }
    QStringList Mensagens() const {
        QStringList m;
        for (const ShownDialog& d : dialogs->Shown())
            m << d.text;
        return m;
    }

    std::unique_ptr<TestDatabase> db;
    Session session;
    std::shared_ptr<ScriptedDialogs> dialogs;
};

} // namespace praxo::test
