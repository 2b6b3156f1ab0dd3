/*
 * Creates the neighbouring screens that the returns code opens. Each function first looks in the
 * shared Telas() registry: a creator set there decides which screen is built, and with none set
 * the function builds its own default, which receives the session.
 */
#include "NeighbourScreens.h"

#include "InstructionsForReturn.h"
#include "PayableForReturn.h"
#include "ReceivableTitleList.h"
#include "SettlementForReturn.h"

#include "platform/Errors.h"

namespace praxo::vizinhos {

// The registry is created on first use and shared by the whole program, so a creator set here
// affects later calls.
Creators& Telas() {
    static Creators creators;
    return creators;
}

namespace {

// Never returns null: an empty creator, or one that yields no screen, raises an error naming the
// screen.
template <typename T, typename F>
std::unique_ptr<T> cria(const F& creator, QWidget* owner, const char* titulo) {
    std::unique_ptr<T> screen = creator ? creator(owner) : nullptr;
    if (!screen)
        throw Error(QStringLiteral("A tela \"%1\" não está disponível neste sistema.").arg(QString::fromUtf8(titulo)));
    return screen;
}

} // namespace

std::unique_ptr<TF_Instrucao_Titulo> CriaInstrucao(QWidget* owner, Session& session) {
    // This test comes before cria, which would treat the empty creator as an error.
    if (!Telas().instrucao)
        return std::make_unique<InstrucaoParaDevolucao>(session, owner);
    return cria<TF_Instrucao_Titulo>(Telas().instrucao, owner, "Instrução de Títulos");
}
std::unique_ptr<TF_Recebimento_Titulo> CriaRecebimento(QWidget* owner, Session& session) {
    if (!Telas().recebimento)
        return std::make_unique<LiquidacaoDevolucao>(session, owner);
    return cria<TF_Recebimento_Titulo>(Telas().recebimento, owner, "Liquidação de Títulos");
}
std::unique_ptr<TF_Titulo_Receber_Novo> CriaTituloReceber(QWidget* owner, Session& session) {
    if (!Telas().tituloReceber)
        return std::make_unique<ListaTitulosReceber>(session, owner);
    return cria<TF_Titulo_Receber_Novo>(Telas().tituloReceber, owner, "Títulos a Receber");
}
std::unique_ptr<TF_Titulo_Pagar> CriaTituloPagar(QWidget* owner, Session& session) {
    if (!Telas().tituloPagar)
        return std::make_unique<ListaTitulosPagar>(session, owner);
    return cria<TF_Titulo_Pagar>(Telas().tituloPagar, owner, "Títulos a Pagar");
}

} // namespace praxo::vizinhos
