// A remittance form in memory: three titles of one remittance with the columns the writers
// read, in the types the database query delivers them (texts, and numbers where the query
// gives numbers). The titles cover an accented payer with a fine and a discount, a
// write-off without fine or discount, and a discounted title with a rebate, an invoice and
// a guarantor. Tests change single cells before they build the form.
#pragma once

#include "collection/remittance/TF_ArquivoRemessaDetalhe.h"

#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace praxo::test {

class RemessaFixture {
public:
    RemessaFixture();

    // The cells of each title, by column name; a null QVariant is a SQL null.
    std::vector<std::map<QString, QVariant>> titles;
    // The same titles in Q_ArquivoReal and Q_ArquivoItau (Banco Real and Itaú writers).
    std::vector<std::map<QString, QVariant>> real;
    std::vector<std::map<QString, QVariant>> itau;
    // The one row of Q_Parametros and of Q_Banco (Rural writer).
    std::map<QString, QVariant> parametros;
    std::map<QString, QVariant> banco;
    // Address rows of Q_BradescoRegistro7 by tax number.
    std::map<QString, std::vector<QString>> enderecos;  // CNPJ -> endereco, cep, cidade, uf
    // Latest boleto message by title key (SEQUENCIAL_TITULO_RECEBER), as Banco Paulista's
    // writer reads it; a title not listed has none.
    std::map<double, QString> mensagens;
    // The query's parameter CODIGO_BANCO: the bank the remittance is for.
    int codigoBancoRemessa = 237;
    // The check digit the database gives Kobold's writer, whatever the title.
    QString digitoKobold = QStringLiteral("7");

    void SetAll(const QString& column, const QVariant& value);
    // Set, SetAll, Remove and Keep change the older datasets too where they have the column.
    void Set(int title, const QString& column, const QVariant& value);
    void Remove(const QString& column);  // the query without that column
    void Keep(int count);                // only the first `count` titles (line columns follow)

    // The values of Banco do Brasil's remittance (seven-digit agreement, 17-digit numbers).
    void ForBancoDoBrasil();
    // Bank numbers of up to eight digits, which every writer that zero-pads them takes whole.
    void ForShortBankNumbers();
    // Santander Banespa's: short bank numbers, account 12345678 digit 9.
    void ForBanespa();
    // Santander's: short bank numbers (the second title without one, "0"), account 12345678
    // digit x, so that the account complement is written.
    void ForSantander();
    // The values a writer needs beyond the common ones (the two above), by export name.
    void ForWriter(const QString& exportName);
    // The CNAB 240 columns, the Caixa and Sicredi columns and the boleto message templates of
    // the Banco do Brasil CBR641, CNAB 240, Sicoob, Caixa and Sicredi writers (added to every
    // title); nothing for any other writer.
    void ForBrasilCnab240Banks(const QString& exportName);

    // A form over these rows, layout index `layout`, writing to `path`.
    std::unique_ptr<TF_ArquivoRemessaDetalhe> Form(const QString& path, int layout = 1) const;
    // The same form whose remittance query selects columns as the database's does (opened,
    // it has only the Columns chosen, every column when none), opened the way the host
    // opens it for the writer of that export name (NarrowToWriter).
    std::unique_ptr<TF_ArquivoRemessaDetalhe> FormForWriter(const QString& path, int layout,
                                                            const QString& exportName) const;

private:
    // A column set on a title that the query does not have yet joins it (numeric when its
    // value is a number).
    void addColumn(const QString& name, const QVariant& value);

    std::vector<std::pair<QString, bool>> columns_;  // name, numeric
    std::vector<std::pair<QString, bool>> realColumns_;
    std::vector<std::pair<QString, bool>> itauColumns_;
};

// The parameters Kobold's writer asked a check digit for, in order (tests clear it).
std::vector<QString>& DigitosKoboldPedidos();

// Kimbral's CNAB 400 file ends in 43 blanks after the trailer's line end: when the writer
// is Kimbral's and the file ends so, the blanks are taken off the file (so that its lines
// read as every other file's) and the answer is true.
bool TakeOffKimbralBlanks(const QString& exportName, const QString& path);

// The bytes of a file; empty when it does not exist.
QByteArray ReadBytes(const QString& path);
// Lines of a written remittance (without their CR LF); fails the test when a line does
// not end with CR LF.
std::vector<QByteArray> RemittanceLines(const QString& path);

} // namespace praxo::test
