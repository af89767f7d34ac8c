/*
 * Holds the navigation tabs' and title bar's fixed words as rows of six translations, checked and
 * built into constant NavTexts instances at compile time. Because the tab rows are kept in NavPage
 * order, reordering rows changes which label each tab shows.
 */
#include "texts/rows.hpp"
#include "texts/texts.hpp"

namespace plinthora::texts {
namespace {

using detail::Row;

// Entries 0 to 5 are the navigation tabs in NavPage order; 6 to 8 belong to the title bar.
// clang-format off
constexpr Row rows[] = {
    /* 0 */ {"Live Match", "Ao vivo", "En directo", "Live-Match", "En direct", "In diretta"},
    /* 1 */ {"History", "Histórico", "Historial", "Verlauf", "Historique", "Cronologia"},
    /* 2 */ {"Leaderboard", "Ranking", "Clasificación", "Bestenliste", "Classement", "Classifica"},
    /* 3 */ {"Stats", "Estatísticas", "Estadísticas", "Statistiken", "Statistiques", "Statistiche"},
    /* 4 */ {"Help", "Ajuda", "Ayuda", "Hilfe", "Aide", "Aiuto"},
    /* 5 */ {"Settings", "Configurações", "Ajustes", "Einstellungen", "Paramètres", "Impostazioni"},
    /* 6 */ {"Server", "Servidor", "Servidor", "Server", "Serveur", "Server"},
    /* 7 */ {"Minimize", "Minimizar", "Minimizar", "Minimieren", "Réduire", "Riduci a icona"},
    /* 8 */ {"Close", "Fechar", "Cerrar", "Schließen", "Fermer", "Chiudi"},
};
// clang-format on
static_assert(detail::well_formed(rows));

// There must be nine rows to match NavTexts' count, or the static_assert in build fails.
constexpr auto tables = detail::build<NavTexts>(rows);

}  // namespace

// An unknown Language value reads the English instance.
const NavTexts& nav_texts(Language language) {
    return tables[detail::index_of(language)];
}

}  // namespace plinthora::texts
