// The processing run's walk over its lines, in file order: each line is taken into the report
// and the log, skipped when excluded, gathered with the lines that read nothing before they
// are booked (each of its own title) or booked on its own after those before it, and what the
// settlement answered is applied to the report, the counts and the log. A full batch is booked
// while the next one is gathered. The failed lines' errors keep the order in which their lines
// were booked. A connection lost on the way stops the walk at once.
#pragma once

#include "LiquidacaoLinha.h"
#include "LogProcessamento.h"
#include "ProcessamentoRetorno.h"

#include <QString>

#include <QVariant>

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <map>
#include <unordered_set>
#include <vector>

namespace praxo {

class Dataset;
class Session;
struct ContextoProcessamento;

class PercursoLinhas {
public:
    // The report's lines and counts go to `resultado`, the log items to `itens` (stored under
    // `idLog` as they gather).
    PercursoLinhas(Session& session, const ContextoProcessamento& contexto, qint64 retorno, QVariant idLog,
                   ResultadoProcessamento& resultado, ItensLogEmLote& itens);

    // Progress of the walk (position, maximum).
    std::function<void(int, int)> Progresso;

    // Every line of `linhas` (the run's lines query), then Termina.
    void Percorre(Dataset& linhas);

    // The steps of a line, each on its own.
    // Takes the current line into the report and the log; answers its place in the report.
    std::size_t Acolhe(const Dataset& linhas);
    // An excluded line of a bank file is counted and reported as ignored: true when it was.
    bool Exclui(const Dataset& linhas, std::size_t indice);
    // Books the line (in a batch or on its own) or records its failure; ComplementoInvalido
    // when the line stops the run (it is then gone from the report).
    FimLinha Liquida(const Dataset& linhas, std::size_t indice);
    // What the settlement did with a line, into the counts.
    void Conta(const LinhaProcessada& feita);
    // A failed line: its error kept (at `quando`, else now), reported rejected, out of the log.
    void Falha(std::size_t indice, const QString& motivo, std::optional<std::size_t> quando = {});
    // The batch gathered is sent once the answers of the one before are in, and those applied.
    void EnviaLote();
    // The answers of the batch sent, applied.
    void RecebeLote();
    // The batch gathered booked and applied now.
    void LiquidaLote();
    // After the last line: the batch left booked (only received when the run was stopped), the
    // log items written down, the errors put in booking order.
    void Termina();

    // What the walk left.
    const std::vector<ErroLinha>& Erros() const { return erros_; }
    int Falhas() const { return falhou_; }
    bool ComplementoParou() const { return complementoParou_; }
    // The file's line taken last (0 before the first).
    int LinhaAtual() const { return linhaAtual_; }

private:
    FimLinha juntaAoLote(const Dataset& linhas, std::size_t indice);
    FimLinha liquidaSozinha(const Dataset& linhas, std::size_t indice);
    void separaTitulo(qint64 titulo);
    FimLinha recusaSemTitulo(const QString& tipo, LinhaDoLote l);
    FimLinha para();
    void aplicaLote(const std::vector<LinhaDoLote>& feitas, const std::vector<RespostaLiquidacao>& respostas,
                    std::size_t quando);
    void anotaAte(std::size_t fim);
    void terminaAte(std::size_t fim);
    void ordenaErros();

    Session& session_;
    const ContextoProcessamento& contexto_;
    ResultadoProcessamento& resultado_;
    ItensLogEmLote& itens_;
    LiquidacaoLinha liquidacao_;

    // Each unfinished line's log item in its place (from the line `anotados_`), so that the
    // log keeps file order whatever was booked together; the items of the lines before a
    // batch just sent are written down while the server books it, and those lines leave
    // memory.
    std::deque<std::optional<ItemLog>> itensPorLinha_;
    std::deque<QString> observacoes_;
    std::size_t anotados_ = 0;
    QVariant idLog_;
    int linhaAtual_ = 0;

    std::vector<ErroLinha> erros_;
    std::vector<std::size_t> momentos_;   // when each error's line was booked
    std::size_t agora_ = 0;
    int falhou_ = 0;
    bool complementoParou_ = false;

    std::vector<LinhaDoLote> lote_;
    std::unordered_set<qint64> titulosDoLote_;
    // The answer the settlement gave the first line naming no title of each kind of refusal.
    std::map<QString, RespostaLiquidacao> recusasSemTitulo_;
    LoteEnviado enviado_;
    std::size_t enviadoQuando_ = 0;
};

} // namespace praxo
