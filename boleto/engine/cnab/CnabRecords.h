// What the engine's CNAB files share: the title's data under the names the record tables
// use, one line writer over the shared record engine, and the conversions of what the
// readers take back. Every record of these files is one table, used by the writer and by
// the reader alike.
#pragma once

#include "boleto/engine/model/LinhasRetorno.h"
#include "boleto/engine/model/Currency.h"
#include "boleto/engine/model/TDateTime.h"

#include "platform/Dataset.h"
#include "records/RecordFormatter.h"
#include "records/RecordLayout.h"
#include "records/RecordReader.h"
#include "records/Row.h"

#include <QStringList>

namespace praxo::boleto {
class TbqTitulo;
class TbqPessoa;
}

namespace praxo::boleto::cnab {

using namespace praxo::records;

// Rule words of the tables. Free text (names, addresses) is cut to its field as the banks
// expect; identifiers and numbers are never cut: a longer one stops the file.
inline constexpr Rules Texto{trim(), cut(), padBlanks()};
inline constexpr Rules Exato{trim(), padBlanks()};
inline constexpr Rules Numero{formatN()};

enum class Anos : std::uint8_t { Dois, Quatro };  // "ddmmyy" or "ddmmyyyy"

// The engine's field folding without the fit: upper-cased, accents folded, other
// characters blanked, trimmed.
QString Dobrar(const QString& texto);
// A number's text without its leading zeros ("0" for none), so that only digits that
// count can overflow a field.
QString SemZerosEsquerda(const QString& texto);
QString Data(TDateTime data, Anos anos);
// "000000" / "00000000" for no date.
QString DataOuZeros(TDateTime data, Anos anos);
QString Hora(TDateTime data);  // "hhmmss"
QString Cep(const QString& cep);  // left-aligned, "0" on the right, never cut
QString Endereco(const TbqPessoa& pessoa);  // Rua + " " + Numero + " " + Complemento
QString Instrucoes(const TbqTitulo& titulo);  // the lines as one text, breaks as blanks

// The title's data as the tables name them. Amounts are whole cents; a negative amount is
// refused naming the title (`indice` counts from 0).
void ValoresDoTitulo(const TbqTitulo& titulo, int indice, Anos anos, ComposedValues& valores);
// The payee's or payer's data under a prefix ("Cedente", "Sacado").
void ValoresDaPessoa(const TbqPessoa& pessoa, const QString& prefixo, ComposedValues& valores);

// How messages name a title: "Título 3 (nosso número 123): ".
QString NomeDoTitulo(const TbqTitulo& titulo, int indice);

// Writes the lines of one file through the record engine.
class Linhas {
public:
    explicit Linhas(QStringList& saida);
    // Appends the record's line; `titulo` (when given) names the title in a refusal.
    void Escrever(const RecordLayout& registro, const ComposedValues& valores, const QString& titulo = {});
    // The same for a title's record; the title's name is only put together for a refusal.
    void Escrever(const RecordLayout& registro, const ComposedValues& valores, const TbqTitulo& titulo, int indice);
    int Quantidade() const { return int(saida_->size()); }

private:
    QStringList* saida_;
    Dataset vazio_;
    Row linha_;
    RecordFormatter formatter_;
};

// Every line of a return must have the header's length; the first one that does not is
// refused by number, before any field is read from a shifted line.
void ConferirTamanhos(const LinhasRetorno& linhas, int tamanho);
// The detail lines (type "1") of a CNAB 400 return, after its header: every other line is
// reported in `avisos` with its type, and a file whose last line is not the trailer ("9")
// gets a warning while its last detail is still read.
std::vector<int> DetalhesRetorno400(const LinhasRetorno& linhas, QStringList& avisos);

Currency DeCentavos(qint64 centavos);
// The amounts a 400-character return detail carries at the same positions for every bank
// of the engine, and its credit date ("ddmmyy").
void LerValoresRetorno400(const RecordReader& detalhe, TbqTitulo& titulo);
TDateTime DeData(const QDate& data);

} // namespace praxo::boleto::cnab
