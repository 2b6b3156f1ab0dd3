#include "ChequeFixture.h"

#include "support/QtTestEnvironment.h"

#include "platform/Dialogs.h"

#include <QDialog>
#include <QVariant>

namespace praxo::test {

void ChequeFixture::SetUp() {
    PRAXO_REQUIRE_DATABASE();
    EnsureQtApplication();
    db = std::make_unique<TestDatabase>();
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fis.empresa (codigo_empresa, razao_social, cidade) VALUES (1, 'EMPRESA TESTE LTDA', 'LONDRINA');"
        "INSERT INTO praxo_fin.parametros (codigo_empresa, imprimir_valor_extenso) VALUES (1, 0);"
        "INSERT INTO praxo_fin.banco (codigo_banco, nome, quantidade_linhas, largura, quantidade_cheques,"
        "  linha_valor, coluna_valor, linha_extenso1, coluna_extenso1, linha_extenso2, coluna_extenso2,"
        "  linha_nominal, coluna_nominal, linha_data, coluna_data, linha_ano, coluna_ano, seq_conta_corrente_default)"
        " VALUES (341, 'BANCO ITAU S.A.', 12, 80, 3, 2, 60, 4, 12, 5, 3, 7, 5, 9, 35, 9, 68, NULL);"
        "INSERT INTO praxo_fin.agencia (sequencial_agencia, codigo_banco, codigo_agencia, nome) VALUES (1, 341, '0500', 'CENTRO');"
        "INSERT INTO praxo_fin.conta_corrente (sequencial_conta_corrente, codigo_empresa, sequencial_agencia, numero_conta, nome)"
        " VALUES (10, 1, 1, 4455, 'CONTA CHEQUES'), (11, 1, 1, 7788, 'OUTRA CONTA');"
        "UPDATE praxo_fin.banco SET seq_conta_corrente_default = 10 WHERE codigo_banco = 341;"
        "INSERT INTO praxo_mat.fornecedor (codigo_fornecedor, razao_social, cgc, endereco, numero, cidade, uf,"
        "  codigo_conta_contabil) VALUES"
        " (1, 'FORNECEDOR UM LTDA', '11222333000181', 'RUA A', '10', 'MARINGA', 'PR', 2101),"
        " (2, 'FORNECEDOR DOIS LTDA', '99888777000166', 'RUA B', '20', 'CURITIBA', 'PR', 2102);"
        "INSERT INTO praxo_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)"
        " VALUES (1, 'DUP', 'DUPLICATA');"));
    session.Adopt(db->ConnectAsHost(1));
    dialogs = std::make_shared<ScriptedDialogs>();
    SetDialogBackend(dialogs);
    printer = std::make_shared<RecordingTextPrinterTarget>();
    SetTextPrinterTarget(printer);
    // Any modal window a test has not planned for comes back as cancelled instead of waiting for a
    // user. The earlier runner is kept for TearDown.
    previousRunner = SetModalRunner([](QDialog&) { return int(QDialog::Rejected); });
}

// The dialog backend is replaced by a fresh scripted one, so answers queued by this test cannot
// reach the next.
void ChequeFixture::TearDown() {
    SetModalRunner(previousRunner);
    SetTextPrinterTarget(nullptr);
    SetDialogBackend(std::make_shared<ScriptedDialogs>());
}

// A documento of "-" marks a cheque as not yet printed; any real number makes it count as printed
// in the add dialog.
void ChequeFixture::AddCheque(qint64 movimento, const QString& nominal, double valor, const QDate& data,
                              const QString& documento) {
    session.Execute(QStringLiteral(
                        "INSERT INTO praxo_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente,"
                        " codigo_empresa, codigo_especie_movimento, documento, nominal, data, valor)"
                        " VALUES (:m, :conta, 1, 'CHE', :documento, :nominal, :data, :valor)"),
                    {{QStringLiteral("m"), movimento},
                     {QStringLiteral("conta"), kConta},
                     {QStringLiteral("documento"), documento},
                     {QStringLiteral("nominal"), nominal},
                     {QStringLiteral("data"), data},
                     {QStringLiteral("valor"), valor}});
}

// The number in titulo becomes the key of both the title and its payment, so it must be unique
// within a test and a title is paid once. The cheque's own value is left alone: a test wanting the
// two to agree must pass matching amounts.
void ChequeFixture::Pay(qint64 movimento, qint64 titulo, int fornecedor, const QString& numero,
                        const QString& numeroBanco, double liquido) {
    session.Execute(QStringLiteral(
                        "INSERT INTO praxo_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor,"
                        " numero_titulo, numero_titulo_banco, sequencial_especie_titulo, valor, data_vencimento, codigo_banco)"
                        " VALUES (:t, 1, :f, :numero, :banco, 1, :valor, DATE '2026-03-01', 341)"),
                    {{QStringLiteral("t"), titulo},
                     {QStringLiteral("f"), fornecedor},
                     {QStringLiteral("numero"), numero},
                     {QStringLiteral("banco"), numeroBanco},
                     {QStringLiteral("valor"), liquido}});
    session.Execute(QStringLiteral(
                        "INSERT INTO praxo_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_titulo_pagar,"
                        " sequencial_movimento_bancario, data_pagamento, valor, valor_bruto, valor_liquido)"
                        " VALUES (:t, :t, :m, DATE '2026-03-01', :valor, :valor, :valor)"),
                    {{QStringLiteral("t"), titulo}, {QStringLiteral("m"), movimento}, {QStringLiteral("valor"), liquido}});
}

QString ChequeFixture::Scalar(const QString& sql) {
    const QVariant v = session.SelectValue(sql);
    // NULL gets its own text so that a test can tell it from an empty string.
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

QString ChequeFixture::Documento(qint64 movimento) {
    return Scalar(QStringLiteral("SELECT documento FROM praxo_fin.movimento_bancario WHERE sequencial_movimento_bancario = %1")
                      .arg(movimento));
}

const TrabalhoTexto& ChequeFixture::LastJob() const {
    // Calling back() on an empty vector is undefined, so a missing job is turned into an exception
    // that fails the test.
    if (printer->trabalhos.empty())
        throw std::runtime_error("no job was delivered");
    return printer->trabalhos.back();
}

// Pages count from 1, and at() throws for a page the job lacks. The job is copied and cut down to
// that page, leaving the recorded one whole for later calls.
QStringList ChequeFixture::Grade(int pagina) const {
    TrabalhoTexto t = LastJob();
    t.paginas = {t.paginas.at(std::size_t(pagina - 1))};
    const QByteArray texto = GradeTexto(t);
    QStringList linhas = QString::fromLatin1(texto).split(QStringLiteral("\r\n"));
    linhas.removeLast();  // the form feed
    return linhas;
}

} // namespace praxo::test
