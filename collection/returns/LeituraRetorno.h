// One reading of a return file by a reader: what the call-backs need, loaded from the
// database once for the run instead of once per line, and the lines read, written in
// batches. A try the loaded data cannot answer goes to the database as it always did.
//
// Titles are loaded per bank the reader names (every title of the bank or its
// correspondent: the digit tries look at all of them), with the columns the line is filled
// from; the number each title's bank prints is worked out only when a line first needs it.
// Accounts, instructions, descriptions and settlement rules are few: each answer is kept
// the first time it is asked.
#pragma once

#include "DadosTituloRetorno.h"
#include "LoteLinhasRetorno.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace praxo {

class Query;
class Session;

// The columns of a title (and its parameters) that a return line is filled from, read
// from a query that names them as the title lookup does.
struct ColunasDadosTitulo {
    explicit ColunasDadosTitulo(const Query& q);
    // The title part of d; the history and settlement type are the parameters' ones.
    void Le(DadosTituloRetorno& d) const;
    const class Field *titulo, *empresa, *numeroTitulo, *nossoNumero, *valor, *dataDesconto, *desconto,
        *dataVencimento, *qtdRecebimento, *especieMovimento, *historico, *tipoBaixa, *acrescimo1, *desconto1,
        *tipoDesconto, *instrucaoAbatimento, *carteira, *valorAberto;
};

// The account columns of a title lookup.
struct DadosConta {
    QVariant conta;
    QString numeroConta, digitoConta, codigoAgencia, digitoAgencia;
    QString valorLiquidarRetorno = QStringLiteral("P");
};

// One row of the account's settlement rule for a title (all Null when none applies).
struct RegraContaRetorno {
    QVariant contaLiquidacao, historico, tipoBaixa;
};

// What the account tries found: the account credited, the account itself, and whether it
// is pledged.
struct ContaEncontrada {
    bool achou = false;
    double conta = 0, original = 0, caucionada = 0;
};

class LeituraRetorno {
public:
    explicit LeituraRetorno(Session& session);

    Session& DataSession() const { return session_; }

    // ---- Titles ----
    struct Titulo {
        qint64 chave = 0;
        int empresa = 0;
        int banco = 0;
        std::optional<int> correspondente;
        std::optional<qint64> conta, contaCorrespondente;
    };
    struct TitulosDoBanco {
        std::unordered_map<qint64, Titulo> porChave;
        QHash<QString, std::vector<qint64>> porDigitos;   // the digits as a number, keys rising
        enum class Impressos { Ausentes, Carregados, Falhou } impressos = Impressos::Ausentes;
        QHash<QString, qint64> porImpresso;               // the printed number, first key
        bool carregado = false;
    };
    // The bank's titles (loaded on first use); null when they could not be loaded.
    TitulosDoBanco* Titulos(int banco);
    // The printed numbers of the bank's open titles (worked out on first use); null when
    // they could not be worked out.
    const QHash<QString, qint64>* Impressos(int banco);
    // The title as any loaded bank has it; null when none loaded it.
    const Titulo* TituloCarregado(qint64 chave) const;
    // The line's data of a loaded title; null when the title is not among the loaded ones
    // or lacks its parameters.
    const DadosTituloRetorno* Dados(qint64 chave) const;

    // ---- Memos of small lookups (filled by the form) ----
    QHash<QString, ContaEncontrada> contas;          // by the tries' arguments
    QHash<QString, RegraContaRetorno> regras;        // by account, title portfolio, bank portfolio
    std::unordered_map<qint64, std::optional<DadosConta>> dadosConta;
    std::unordered_map<qint64, DadosTituloRetorno> somenteConta;   // lines without a title, by account
    std::map<std::pair<int, int>, int> instrucoes, instrucoesLiquida;
    std::unordered_map<int, QString> descricoes;

    // ---- Lines ----
    qint64 ProximoId();
    LoteLinhasRetorno lote;

private:
    void carregaTitulos(int banco, TitulosDoBanco& b);
    void carregaImpressos(int banco, TitulosDoBanco& b);

    Session& session_;
    std::unordered_map<int, TitulosDoBanco> bancos_;
    std::unordered_map<qint64, DadosTituloRetorno> dados_;
    std::vector<qint64> ids_;
    std::size_t proximoId_ = 0;
    int bloco_ = 1;
};

// Statements shared by the per-line lookups and the loads.
QString SqlNumeroImpresso();          // btrim of the printed number; parameter :banco; aliases t, c, a, e, k
QString SqlFromNumeroImpresso();      // FROM ... WHERE of the open titles of :banco with a number
QStringList ColunasGravadasRetorno(); // the columns a posted line writes

} // namespace praxo
