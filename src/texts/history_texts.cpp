/*
 * Holds the Match History page's fixed words as one row per entry with its six translations in
 * Language order. The rows are checked at compile time by well_formed, with no rows listed as
 * marked, so no text may be empty or hold "{}". build then turns them into six constant
 * HistoryTexts instances, and lookup hands out a reference to one of them. Some wordings sit at
 * two indices with identical text (rows 2 and 10, 3 and 11), so editing one leaves the other as it
 * was.
 */
#include "texts/rows.hpp"
#include "texts/texts.hpp"

namespace plinthora::texts {
namespace {

using detail::Row;

// 1 to 4 are the filter pills in filter order, 14 to 16 the status names (completed, voided,
// empty), 17 to 20 the outcome sentences (KILL, ASSIST, VICTIM, MIA). 6 and 7 follow a count
// ("12 predictors", "12 voided").
// clang-format off
constexpr Row rows[] = {
    /* 0 */ {"Match History",
             "Histórico de partidas",
             "Historial de partidas",
             "Matchverlauf",
             "Historique des matchs",
             "Cronologia partite"},
    /* 1 */ {"All", "Todas", "Todas", "Alle", "Toutes", "Tutte"},
    /* 2 */ {"Resolved", "Resolvidas", "Resueltas", "Aufgelöst", "Résolues", "Risolte"},
    /* 3 */ {"Voided", "Anuladas", "Anuladas", "Annulliert", "Annulées", "Annullate"},
    /* 4 */ {"Empty", "Vazias", "Vacías", "Leer", "Vides", "Vuote"},
    /* 5 */ {"No predictions", "Sem previsões", "Sin predicciones", "Keine Tipps", "Aucun pronostic", "Nessun pronostico"},
    /* 6 */ {"predictors", "participantes", "participantes", "Teilnehmer", "participants", "partecipanti"},
    /* 7 */ {"voided", "anulados", "anulados", "annulliert", "annulés", "annullati"},
    /* 8 */ {"Viewers' Accuracy",
             "Precisão dos espectadores",
             "Precisión de los espectadores",
             "Trefferquote der Zuschauer",
             "Précision des spectateurs",
             "Precisione degli spettatori"},
    /* 9 */ {"Games", "Partidas", "Partidas", "Spiele", "Parties", "Partite"},
    /* 10 */ {"Resolved", "Resolvidas", "Resueltas", "Aufgelöst", "Résolues", "Risolte"},
    /* 11 */ {"Voided", "Anuladas", "Anuladas", "Annulliert", "Annulées", "Annullate"},
    /* 12 */ {"REMAKE", "REMAKE", "REMAKE", "REMAKE", "REMAKE", "REMAKE"},
    /* 13 */ {"EMPTY", "VAZIA", "VACÍA", "LEER", "VIDE", "VUOTA"},
    /* 14 */ {"Completed", "Concluída", "Completada", "Abgeschlossen", "Terminée", "Completata"},
    /* 15 */ {"Voided", "Anulada", "Anulada", "Annulliert", "Annulée", "Annullata"},
    /* 16 */ {"Empty", "Vazia", "Vacía", "Leer", "Vide", "Vuota"},
    /* 17 */ {"The streamer drew First Blood.",
              "O streamer conseguiu o Primeiro Abate.",
              "El streamer consiguió la Primera Sangre.",
              "Der Streamer hat Erstes Blut geholt.",
              "Le streamer a obtenu le Premier Sang.",
              "Lo streamer ha fatto il Primo Sangue."},
    /* 18 */ {"The streamer assisted on First Blood.",
              "O streamer deu assistência no Primeiro Abate.",
              "El streamer asistió en la Primera Sangre.",
              "Der Streamer hat beim Ersten Blut assistiert.",
              "Le streamer a fait l'assistance sur le Premier Sang.",
              "Lo streamer ha fatto assist sul Primo Sangue."},
    /* 19 */ {"The streamer was First Blood.",
              "O streamer foi o Primeiro Abate.",
              "El streamer fue la Primera Sangre.",
              "Der Streamer war das Erste Blut.",
              "Le streamer a été le Premier Sang.",
              "Lo streamer è stato il Primo Sangue."},
    /* 20 */ {"The streamer wasn't involved in First Blood.",
              "O streamer não participou do Primeiro Abate.",
              "El streamer no participó en la Primera Sangre.",
              "Der Streamer war am Ersten Blut nicht beteiligt.",
              "Le streamer n'a pas participé au Premier Sang.",
              "Lo streamer non è stato coinvolto nel Primo Sangue."},
    /* 21 */ {"Remake before 5:00 — no records changed.",
              "Remake antes dos 5:00 — nenhum registro mudou.",
              "Remake antes de los 5:00 — no cambió ningún registro.",
              "Remake vor 5:00 — keine Bilanz geändert.",
              "Remake avant 5:00 — aucun bilan modifié.",
              "Remake prima dei 5:00 — nessun record modificato."},
    /* 22 */ {"The prediction window closed with no predictions.",
              "A janela de previsões fechou sem nenhuma previsão.",
              "La ventana de predicciones se cerró sin predicciones.",
              "Das Tippfenster schloss ohne einen einzigen Tipp.",
              "La fenêtre de pronostics s'est fermée sans aucun pronostic.",
              "La finestra dei pronostici si è chiusa senza pronostici."},
    /* 23 */ {"Status", "Status", "Estado", "Status", "Statut", "Stato"},
    /* 24 */ {"When", "Quando", "Cuándo", "Wann", "Quand", "Quando"},
    /* 25 */ {"Predictors", "Participantes", "Participantes", "Teilnehmer", "Participants", "Partecipanti"},
    /* 26 */ {"Close", "Fechar", "Cerrar", "Schließen", "Fermer", "Chiudi"},
};
// clang-format on
static_assert(detail::well_formed(rows));

// Built by the compiler: instance k holds column k of every row, so tables[1][0] is "Histórico de
// partidas". Adding or removing a row without changing HistoryTexts' count of 27 fails the
// static_assert in build.
constexpr auto tables = detail::build<HistoryTexts>(rows);

}  // namespace

// index_of maps any value outside the six languages to 0, so a Language cast from 9 reads the
// English instance instead of past the array. The reference points into a namespace-scope constant
// and stays valid for the whole run.
const HistoryTexts& history_texts(Language language) {
    return tables[detail::index_of(language)];
}

}  // namespace plinthora::texts
