// One reading of a return file by a reader: what the call-backs need, fetched from the
// database a batch of lines at a time instead of once per line, and the lines read, written
// in batches. A try the fetched data cannot answer goes to the database as it always did.
//
// The reader announces the keys its next lines carry (title keys and the digits of the nosso
// números); one statement fetches every title those keys can name, another the columns the
// line is filled from, and what the batch before fetched is dropped, so that memory follows
// the batch and the cost follows the file, not the bank's history. A line that was not
// announced fetches its own candidates the same way. The number a bank prints is kept with
// each title (praxo_fin.numero_impresso_titulo): the lookup tries it after the key and the
// digits, so the batch asks for it, through that index, only for the lines these did not
// find. Accounts, instructions, descriptions and settlement rules are few: each answer is
// kept the first time it is asked.
#pragma once

#include "DadosTituloRetorno.h"
#include "LoteLinhasRetorno.h"

#include "database/PgResult.h"

#include <QHash>
#include <QString>
#include <QVariant>

#include <deque>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace praxo {

class Dataset;
class Query;
class Session;
class Transaction;

// The columns of a title (and its parameters) that a return line is filled from, read
// from a query that names them as the title lookup does.
struct ColunasDadosTitulo {
    explicit ColunasDadosTitulo(const Dataset& q);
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
    // The lines go to `tabela` (see LoteLinhasRetorno).
    explicit LeituraRetorno(Session& session, const QString& tabela = TabelaLinhasRetorno());
    // Waits for what is still under way on the connection.
    ~LeituraRetorno();
    LeituraRetorno(const LeituraRetorno&) = delete;
    LeituraRetorno& operator=(const LeituraRetorno&) = delete;

    Session& DataSession() const { return session_; }

    // ---- Titles ----
    struct Titulo {
        qint64 chave = 0;
        int empresa = 0;
        int banco = 0;
        std::optional<int> correspondente;
        std::optional<qint64> conta, contaCorrespondente;
    };
    // What the batch fetched of one bank. Every list is complete for the keys asked: a key
    // asked and absent names no title.
    struct TitulosDoBanco {
        std::unordered_map<qint64, Titulo> porChave;        // the bank's titles fetched
        std::unordered_set<qint64> chavesPedidas;           // title keys asked
        std::unordered_set<qint64> deOutroBanco;            // keys asked that name another bank's title
        // Digits asked (as a number, of the lines their key did not find): the bank's keys rising.
        QHash<QString, std::vector<qint64>> porDigitos;
        // Printed numbers asked (of the lines the keys and digits did not find): the first open
        // title of the bank that prints each, 0 none.
        QHash<QString, qint64> porImpresso;
        std::unordered_map<qint64, DadosTituloRetorno> dados;  // of the titles with their parameters
    };
    // A line's keys, as the reader will hand them to the title lookup.
    struct ChavesLinha {
        qint64 chave = 0;      // the title key read from the line; 0 none
        QString nossoNumero;   // the nosso número as the lookup receives it
    };
    // The keys of the lines ahead: their titles are fetched at once (the last batch's are
    // dropped). A batch that cannot be fetched leaves its lines to the per-line lookups.
    // `seguintes`, the keys of the batches after, in the file's order, are fetched while
    // these lines are read, one at a time whenever the connection is free; the next call
    // with the first of those keys takes what came.
    void Antecipa(int banco, const std::vector<ChavesLinha>& linhas,
                  const std::vector<std::vector<ChavesLinha>>& seguintes = {});
    // The bank's titles with the line's key and digits fetched; null when they could not be.
    TitulosDoBanco* Titulos(int banco, qint64 chave, const QString& digitos);
    // The first open title of the bank whose printed number is the text, 0 when none;
    // nothing when it could not be asked.
    std::optional<qint64> Impresso(int banco, const QString& nossoNumero);
    // The title as a fetched bank has it; null when no batch fetched it.
    const Titulo* TituloCarregado(qint64 chave) const;
    // The line's data of a fetched title; null when the title was not fetched or lacks its
    // parameters.
    const DadosTituloRetorno* Dados(qint64 chave) const;

    // ---- Memos of small lookups (filled by the form) ----
    QHash<QString, ContaEncontrada> contas;          // by the tries' arguments
    QHash<QString, RegraContaRetorno> regras;        // by account, title portfolio, bank portfolio
    std::unordered_map<qint64, std::optional<DadosConta>> dadosConta;
    std::unordered_map<qint64, DadosTituloRetorno> somenteConta;   // lines without a title, by account
    std::map<std::pair<int, int>, int> instrucoes, instrucoesLiquida;
    std::unordered_map<int, QString> descricoes;
    // The last answers of the account tries (the first ones and the later ones) and of the
    // settlement rule, with what they were asked for: the lines of a file mostly ask the
    // same, and are answered without building the memo's key.
    struct UltimaConta {
        bool valida = false;
        qlonglong banco = 0, chave = 0;
        double numero = 0;
        QString identificacao;
        ContaEncontrada resposta;
    } ultimasContas[2];
    struct UltimaRegra {
        bool valida = false;
        qlonglong conta = 0;
        QVariant carteiraTitulo;
        double carteiraBanco = 0;
        RegraContaRetorno resposta;
    } ultimaRegra;

    // ---- Lines ----
    qint64 ProximoId();
    LoteLinhasRetorno lote;
    // Sends the lines pending to the server while the reader goes on (the keys the next
    // lines take are fetched first, so that no line waits for the batch under way).
    void EnviaLinhas();
    // Between lines: feeds the batch under way, takes its answer when it came, and then
    // sends the fetch of the next batch's titles.
    void Acompanha();
    // Whether the next batches' titles are fetched over a connection of their own, beside
    // the one that stores the lines.
    bool BuscaAoLado() const { return busca_ != nullptr; }

private:
    // The keys a batch asks for, one of each kind a line: its title key (0 none), its digits
    // and its printed number ('' none).
    struct Pedido {
        std::vector<qint64> chaves;
        QStringList digitos, impressos;
        void Linha(qint64 chave, const QString& digitos, const QString& impresso);
        bool Vazio() const { return chaves.empty(); }
        bool operator==(const Pedido&) const = default;
    };
    // Whether the line's key names a title: the batch fetch then asks for none of its other keys.
    static bool chaveAchada(const TitulosDoBanco& b, qint64 chave);
    // Whether the line's key or digits name a title the lookup takes before the printed number:
    // the batch fetch then does not look the printed number up.
    static bool achadaSemImpresso(const TitulosDoBanco& b, qint64 chave, const QString& digitos);
    // The fetch of the next batch's titles, sent while the lines before are read.
    struct Preparo {
        Pedido pedido;
        enum class Estado { Aguardando, Enviado, Recebido, Falhou } estado = Estado::Aguardando;
        int banco = 0;
        std::unique_ptr<Transaction> carga;   // its savepoint while it is under way
        Session* sessao = nullptr;             // where it was sent
        PgResult resultado;
        // Over the connection alongside the fetch runs on a thread of its own, which also
        // reads the rows into `titulos`: true once they are in.
        std::future<bool> aoLado;
        TitulosDoBanco titulos;
    };
    static Pedido chavesDasLinhas(const std::vector<ChavesLinha>& linhas);
    void enviaPreparo(Preparo& p);
    void recebePreparo(Preparo& p);
    // Lets a fetch under way finish, so that the queue can be changed.
    void concluiPreparo();
    // Takes the answer of a fetch sent alongside: waits for it when `espera`, else only
    // when it is in; false when it is still under way.
    static bool recebeAoLado(Preparo& p, bool espera);
    // Fetches on the connection alongside and reads the rows; false when the fetch failed.
    bool buscaAoLado(Preparo& p);
    // Lets the fetches under way alongside end (the connection they use may then go).
    void esperaAoLado();
    // Takes what was fetched ahead for these keys; false when nothing was.
    bool usaPreparo(int banco, TitulosDoBanco& b, const Pedido& pedido);
    void leTitulos(TitulosDoBanco& b, Dataset& q, const Pedido& pedido);
    void reservaIds(std::size_t quantos);
    // Opens the connection the batches ahead are fetched over, the first time there are
    // any, when it answers as this one would.
    void abreBusca();
    // A connection like this one that answers a statement reading the tables as this one
    // would; null when there can be none.
    std::unique_ptr<Session> conexaoAoLado(const QStringList& tabelas);
    // Fetches the titles the keys, digits and printed numbers name. Throws on a database error.
    void buscaTitulos(int banco, TitulosDoBanco& b, const Pedido& pedido);

    Session& session_;
    std::unordered_map<int, TitulosDoBanco> bancos_;
    std::vector<qint64> ids_;
    std::size_t proximoId_ = 0;
    int bloco_ = 1;
    std::deque<std::unique_ptr<Preparo>> preparos_;   // the next batches', first due first
    unsigned linhasAcompanhadas_ = 0;
    bool buscaTentada_ = false;
    std::unique_ptr<Session> busca_;   // after the queue: closed before it goes
    // The titles of the batch before, freed on a thread of their own.
    std::future<void> descarte_;
};

// Statements shared by the per-line lookups and the loads.
// The per-line title lookups: by :chave (bigint); the first open title of :banco whose
// printed number is :nosso (text); the first title with the factoring :identificador.
QString SqlTituloDaChave();
QString SqlTituloDoImpresso();
QString SqlTituloDoIdentificador();
QStringList ColunasGravadasRetorno(); // the columns a posted line writes
// The batch fetch, of one line per element of :chaves (bigint[], 0 none), :digitos and
// :impressos (text[], '' none): the titles named by the keys or, of :banco, by the digits or,
// open, by the printed numbers of the lines neither found, with the line's columns of the
// bank's titles.
QString SqlTitulosDasChaves();

} // namespace praxo
