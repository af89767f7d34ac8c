/*
 * Holds the Leaderboard page's fixed words as rows of six translations, turned into six constant
 * LeaderboardTexts instances at compile time. Besides the well_formed check, it proves at compile
 * time that each split subtitle holds its emphasised part in every language. A translation that
 * rewords only one of the pair therefore stops the build, instead of leaving the page with nothing
 * to find. Lookup returns a reference into a namespace-scope constant.
 */
#include "texts/rows.hpp"
#include "texts/texts.hpp"

namespace plinthora::texts {
namespace {

using detail::Row;

// The subtitles [4] and [8] are split at their emphasis [5] and [9], which each translation
// contains word for word. 16 to 19 are plural and singular after a count; [21] is followed by the
// last characters of a viewer's id.
// clang-format off
constexpr Row rows[] = {
    /* 0 */ {"Streamers", "Streamers", "Streamers", "Streamer", "Streamers", "Streamer"},
    /* 1 */ {"Channel", "Canal", "Canal", "Kanal", "Chaîne", "Canale"},
    /* 2 */ {"Global Streamers",
             "Streamers globais",
             "Streamers globales",
             "Streamer weltweit",
             "Streamers mondiaux",
             "Streamer globali"},
    /* 3 */ {"Top Streamers",
             "Melhores streamers",
             "Mejores streamers",
             "Top-Streamer",
             "Meilleurs streamers",
             "Migliori streamer"},
    /* 4 */ {"Ranked by total predictions across all seasons",
             "Classificados pelo total de previsões em todas as temporadas",
             "Ordenados por predicciones totales en todas las temporadas",
             "Sortiert nach Tipps insgesamt über alle Saisons",
             "Classés par total de pronostics sur toutes les saisons",
             "Ordinati per pronostici totali in tutte le stagioni"},
    /* 5 */ {"total predictions",
             "total de previsões",
             "predicciones totales",
             "Tipps insgesamt",
             "total de pronostics",
             "pronostici totali"},
    /* 6 */ {"Channel", "Canal", "Canal", "Kanal", "Chaîne", "Canale"},
    /* 7 */ {"Top Viewers",
             "Melhores espectadores",
             "Mejores espectadores",
             "Top-Zuschauer",
             "Meilleurs spectateurs",
             "Migliori spettatori"},
    /* 8 */ {"Ranked by accuracy — more games breaks ties",
             "Classificados por precisão — no empate, vale quem jogou mais partidas",
             "Ordenados por precisión — en caso de empate, cuentan las partidas jugadas",
             "Sortiert nach Trefferquote — bei Gleichstand zählen mehr Spiele",
             "Classés par précision — à égalité, le nombre de parties départage",
             "Ordinati per precisione — a parità vince chi ha più partite"},
    /* 9 */ {"accuracy", "precisão", "precisión", "Trefferquote", "précision", "precisione"},
    /* 10 */ {"YOU", "VOCÊ", "TÚ", "DU", "TOI", "TU"},
    /* 11 */ {"Scope", "Escopo", "Alcance", "Umfang", "Portée", "Ambito"},
    /* 12 */ {"All Time", "Todo o período", "Todo el tiempo", "Gesamte Zeit", "Depuis le début", "Da sempre"},
    /* 13 */ {"Tracked", "Monitorados", "Registrados", "Erfasst", "Suivies", "Monitorati"},
    /* 14 */ {"Channel Predictions",
              "Previsões do canal",
              "Predicciones del canal",
              "Kanal-Tipps",
              "Pronostics de la chaîne",
              "Pronostici del canale"},
    /* 15 */ {"Viewers Participated",
              "Espectadores participantes",
              "Espectadores participantes",
              "Teilnehmende Zuschauer",
              "Spectateurs participants",
              "Spettatori partecipanti"},
    /* 16 */ {"games", "partidas", "partidas", "Spiele", "parties", "partite"},
    /* 17 */ {"game", "partida", "partida", "Spiel", "partie", "partita"},
    /* 18 */ {"predictors", "participantes", "participantes", "Teilnehmer", "participants", "partecipanti"},
    /* 19 */ {"predictor", "participante", "participante", "Teilnehmer", "participant", "partecipante"},
    /* 20 */ {"channels", "canais", "canales", "Kanäle", "chaînes", "canali"},
    /* 21 */ {"Viewer ", "Espectador ", "Espectador ", "Zuschauer ", "Spectateur ", "Spettatore "},
    /* 22 */ {"predictions", "previsões", "predicciones", "Tipps", "pronostics", "pronostici"},
    /* 23 */ {"Viewers' Accuracy",
              "Precisão dos espectadores",
              "Precisión de los espectadores",
              "Trefferquote der Zuschauer",
              "Précision des spectateurs",
              "Precisione degli spettatori"},
    /* 24 */ {"correct", "acertos", "aciertos", "richtig", "justes", "giusti"},
};
// clang-format on
static_assert(detail::well_formed(rows));

// The page emphasises a part of each subtitle by finding it in the subtitle.
constexpr bool contains(const Row& text, const Row& part) {
    // Runs over the column indices 0 to 5, each of which Row::text maps to its own translation,
    // with 0 falling to the English default.
    for (std::size_t language = 0; language < language_count; ++language) {
        // find is a byte-for-byte substring search, so case and accents must match exactly; the
        // German row 4 "Sortiert nach Tipps insgesamt über alle Saisons" holds row 5 "Tipps
        // insgesamt".
        if (text.text(language).find(part.text(language)) == std::string_view::npos) return false;
    }
    // Reached only when the part was found in all six subtitles.
    return true;
}
// Evaluated by the compiler. Editing row 4, 5, 8 or 9 so that a translation no longer contains its
// part fails the build; in Portuguese, for example, "precisão" must appear in "Classificados por
// precisão — ...".
static_assert(contains(rows[4], rows[5]) && contains(rows[8], rows[9]));

// The 25 rows must match LeaderboardTexts' count of 25, or the static_assert in build fails.
constexpr auto tables = detail::build<LeaderboardTexts>(rows);

}  // namespace

// A Language value outside the six reads the English instance through index_of.
const LeaderboardTexts& leaderboard_texts(Language language) {
    return tables[detail::index_of(language)];
}

}  // namespace plinthora::texts
