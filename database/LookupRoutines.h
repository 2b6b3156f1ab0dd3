// One-value and one-row lookups, configuration values and the small package calls that
// every screen of both libraries makes. Each runs one statement on the session it is
// given (Tolvane: its data module's "Data_Base"; Tolvane_2: TGlobal_Library::DBXConnection)
// and lets database errors through.
//
// Table, column and key-column texts are checked as SQL names before anything runs; the
// key and every value of the extra condition travel as bound parameters. A condition
// names its values as :parameters and passes them in `parametrosCondicao`, e.g.
//   BuscaValor(s, "praxo_fin.conta_corrente", "sequencial_conta_corrente", "numero_conta",
//              "ativa = 'S' AND codigo_empresa = :empresa", numero, {{"empresa", empresa}});
#pragma once

#include "Params.h"
#include "platform/Field.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace praxo {

class Query;
class Session;

// "SELECT <campo> FROM <tabela> WHERE <campoChave> = :1 [AND (<condicao>)]": the first
// column of the first row with its own type (Null for a null column); Null without a row.
QVariant BuscaValor(Session& session, const QString& tabela, const QString& campo, const QString& campoChave,
                    const QString& condicao, const QVariant& chave, const Params& parametrosCondicao = {});
// Tolvane_2's lookup: the same statement; the value as text (a null column gives empty
// text), Null only when there is no row.
QVariant BuscaValorTexto(Session& session, const QString& tabela, const QString& campo, const QString& campoChave,
                         const QString& condicao, const QVariant& chave, const Params& parametrosCondicao = {});

// The columns of one row read by BuscaRegistro, in column order.
class RegistroBuscado {
public:
    struct Campo {
        QString nome;   // column name, upper case as the queries name their fields
        FieldType tipo;
        QString valor;  // the value as text; empty for a null column
    };

    int Count() const { return int(campos_.size()); }
    const Campo& operator[](int index) const { return campos_.at(std::size_t(index)); }
    const std::vector<Campo>& Campos() const { return campos_; }
    // By name, without regard to case; nullptr when missing.
    const Campo* Find(const QString& nome) const;
    // The value of a named column; raises when the row has no such column.
    QString ParamByName(const QString& nome) const;

    void Add(Campo campo) { campos_.push_back(std::move(campo)); }

private:
    std::vector<Campo> campos_;
};

// The same statement with a select list: every column of the first row, or nothing when
// there is no row.
std::optional<RegistroBuscado> BuscaRegistro(Session& session, const QString& tabelas, const QString& campos,
                                             const QString& campoChave, const QString& condicao,
                                             const QVariant& chave, const Params& parametrosCondicao = {});

// A column of the single-row configuration table praxo.config_praxo; Null without a row.
QVariant BuscaConfig(Session& session, const QString& coluna);

// A query on the session with that SQL, opened; the caller owns it.
std::unique_ptr<Query> AbreConsulta(Session& session, const QString& sql, const Params& parametros = {});

// "ativa" of an entity in praxo_ven.entidade; 0 when the row is missing or the column null.
int EntidadeAtiva(Session& session, double idEntidade);

// The package's answer whether the due date of that payable title was released for that
// user (non-zero: released).
int VerificaLiberacaoVencimentoPagar(Session& session, double codigoEmpresa, double codigoFornecedor,
                                     const QString& numeroTitulo, const QString& usuarioLiberado,
                                     const QDateTime& dataVencimento);

// The receivable-title number as the database formats it; an empty separator or format
// travels as null.
QString FormataNumeroTituloReceber(Session& session, double codigoEmpresa, const QString& numeroTitulo,
                                   double parcela, const QString& separador, const QString& formato);

} // namespace praxo
