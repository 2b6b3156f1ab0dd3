/*
 * Prepares what a printout test needs and reads back what it printed. SetUp builds a test database
 * with one client, connects the session to it and installs a scripted dialog and a recording
 * printer, which TearDown takes out again. Jobs of the tested code then end up in the recorder,
 * where LastJob and CellAt look them up, while Scalar reads the database through the session.
 * FillBoletoDataset stands apart and uses none of this state.
 */
#include "PrintoutFixture.h"

#include "platform/Dialogs.h"
#include "platform/Field.h"

#include <set>

namespace praxo::test {

void PrintoutFixture::SetUp() {
    // This comes before anything is built, so after a skip db, dialogs and printer are all null.
    PRAXO_REQUIRE_DATABASE();
    db = std::make_unique<TestDatabase>();
    db->AdminExec(QStringLiteral(
        "INSERT INTO praxo_fin.cliente (codigo_cliente, razao_social, tipo_pessoa, cgc, endereco, numero, bairro, "
        "cidade, uf, cep) VALUES (1, 'CLIENTE DE TESTE LTDA', 'J', '11222333000181', 'RUA A', '10', 'CENTRO', "
        "'LONDRINA', 'PR', '86010000');"));
    session.Adopt(db->ConnectAsHost(1));
    dialogs = std::make_shared<ScriptedDialogs>();
    dialogs->SetDefaultConfirmation(true);
    SetDialogBackend(dialogs);
    printer = std::make_shared<RecordingTextPrinterTarget>();
    SetTextPrinterTarget(printer);
}

void PrintoutFixture::TearDown() {
    SetTextPrinterTarget(nullptr);
    SetDialogBackend(std::make_shared<ScriptedDialogs>());
}

void PrintoutFixture::InsertTitles(int count) {
    // Keys start at 901 on every call, and arg fills both %1 places: a count of 2 gives 901 with
    // 'NF901' and 902 with 'NF902'.
    for (int i = 0; i < count; ++i)
        db->AdminExec(QStringLiteral(
                          "INSERT INTO praxo_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, "
                          "codigo_empresa_local, numero_titulo, codigo_cliente, data_emissao, data_vencimento, valor, "
                          "situacao_duplicata) VALUES (%1, 1, 1, 'NF%1', 1, DATE '2026-03-02', DATE '2026-04-01', 100, "
                          "'G')")
                          .arg(901 + i));
}

QString PrintoutFixture::Scalar(const QString& sql) {
    const QVariant v = session.SelectValue(sql);
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

const TrabalhoTexto& PrintoutFixture::LastJob() const {
    // Calling back() on an empty vector is undefined, so a test that printed nothing gets an
    // exception with a reason instead.
    if (printer->trabalhos.empty())
        throw std::runtime_error("no job was delivered");
    return printer->trabalhos.back();
}

QString PrintoutFixture::CellAt(int pagina, int linha, int coluna) const {
    const TrabalhoTexto& t = LastJob();
    if (pagina < 1 || pagina > int(t.paginas.size()))
        return QStringLiteral("<no page>");
    for (const CelulaTexto& c : t.paginas[pagina - 1].celulas)
        if (c.linha == linha && c.coluna == coluna)
            return c.texto;
    return QStringLiteral("<no cell>");
}

void FillBoletoDataset(Dataset& d, const std::vector<std::map<QString, QVariant>>& rows) {
    static const std::set<QString> numbers{
        QStringLiteral("numero_primeiro_boleto"), QStringLiteral("VALOR"), QStringLiteral("MORA_DIARIA"),
        QStringLiteral("VALOR_DESCONTO"), QStringLiteral("VALOR_MINIMO_BOLETO"), QStringLiteral("TAXA_ADICIONAL"),
        QStringLiteral("MORA"), QStringLiteral("sequencial_titulo_receber")};
    // The numeric fields exist even when no row names them, and the others follow as they first
    // appear. The lookup is case-sensitive: a key "valor" would become a text field beside VALOR.
    std::vector<QString> names(numbers.begin(), numbers.end());
    for (const auto& row : rows)
        for (const auto& [name, value] : row)
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
    for (const QString& n : names)
        d.AddField(n, numbers.count(n) ? FieldType::Float : FieldType::String, 200);
    d.CreateDataSet();
    for (const auto& row : rows) {
        // Values are matched to fields by position, so they must follow the order of names; a
        // field the row lacks gets a null.
        QVariantList values;
        for (const QString& n : names) {
            const auto it = row.find(n);
            values << (it == row.end() ? QVariant() : it->second);
        }
        d.AppendRecord(values);
    }
    d.First();
}

} // namespace praxo::test
