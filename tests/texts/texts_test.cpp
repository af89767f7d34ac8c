#include "texts/texts.hpp"

#include "platform/build_settings/build_settings.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plinthora::texts {
namespace {

// Every table as a list of entries per language, so the checks below run over all of them.
struct TableView {
    std::string_view name;
    std::size_t expected_count;
    std::size_t count;
    std::function<std::string_view(Language, std::size_t)> entry;
};

template <class Table>
TableView view_of(std::string_view name, std::size_t expected_count) {
    return {name, expected_count, Table::count,
            [](Language language, std::size_t i) { return table<Table>(language)[i]; }};
}

std::vector<TableView> all_tables() {
    return {
        view_of<LoginTexts>("LoginTexts", 18),
        view_of<SplashTexts>("SplashTexts", 23),
        view_of<NavTexts>("NavTexts", 9),
        view_of<LiveMatchTexts>("LiveMatchTexts", 89),
        view_of<StatsTexts>("StatsTexts", 39),
        view_of<LeaderboardTexts>("LeaderboardTexts", 25),
        view_of<HistoryTexts>("HistoryTexts", 27),
        view_of<SettingsTexts>("SettingsTexts", 63),
        view_of<HelpTexts>("HelpTexts", 116),
    };
}

const TableView& table_named(std::string_view name) {
    static const auto tables = all_tables();
    for (const auto& t : tables) {
        if (t.name == name) return t;
    }
    ADD_FAILURE() << "no table " << name;
    return tables.front();
}

TEST(TextTables, EveryInstanceHasItsCountAndNoEmptyText) {
    for (const auto& t : all_tables()) {
        EXPECT_EQ(t.count, t.expected_count) << t.name;
        for (const auto language : all_languages) {
            for (std::size_t i = 0; i < t.count; ++i) {
                EXPECT_FALSE(t.entry(language, i).empty())
                    << t.name << " " << i << " in " << language_code(language);
            }
            EXPECT_TRUE(t.entry(language, t.count).empty()) << "past the end of " << t.name;
        }
    }
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Pieces are placed side by side, so a translation keeps the blanks (and a leading comma) at
// the ends of its English piece, and adds none.
TEST(TextTables, TranslationsKeepTheEndsOfTheEnglishPiece) {
    for (const auto& t : all_tables()) {
        for (std::size_t i = 0; i < t.count; ++i) {
            const auto english = t.entry(Language::En, i);
            for (const auto language : all_languages) {
                const auto text = t.entry(language, i);
                if (text.empty() || english.empty()) continue;
                const auto where = std::string(t.name) + " " + std::to_string(i) + " in " +
                                   std::string(language_code(language));
                EXPECT_EQ(is_blank(text.front()), is_blank(english.front())) << where;
                EXPECT_EQ(is_blank(text.back()), is_blank(english.back())) << where;
                EXPECT_EQ(text.front() == ',', english.front() == ',') << where;
                if (text.size() > 1 && english.size() > 1) {
                    EXPECT_FALSE(is_blank(text[1]) && is_blank(text[0])) << where;
                }
            }
        }
    }
}

// Comparing with == answers by identity for the same instance, so each language's instance must
// differ from every other one.
TEST(TextTables, InstancesOfDifferentLanguagesDiffer) {
    EXPECT_NE(nav_texts(Language::En), nav_texts(Language::De));
    for (const auto& t : all_tables()) {
        for (const auto a : all_languages) {
            for (const auto b : all_languages) {
                if (a == b) continue;
                bool differs = false;
                for (std::size_t i = 0; i < t.count && !differs; ++i) {
                    differs = t.entry(a, i) != t.entry(b, i);
                }
                EXPECT_TRUE(differs) << t.name << " " << language_code(a) << language_code(b);
            }
        }
    }
}

TEST(TextTables, LookupsReturnTheSameConstantEveryTime) {
    EXPECT_EQ(&nav_texts(Language::Fr), &nav_texts(Language::Fr));
    EXPECT_EQ(&splash_texts(Language::It), &splash_texts(Language::It));
    EXPECT_EQ(nav_texts(Language::Fr)[0].data(), nav_texts(Language::Fr)[0].data());
    // A value outside the six languages reads as English.
    EXPECT_EQ(&login_texts(static_cast<Language>(42)), &login_texts(Language::En));
}

TEST(TextsRef, ComparesByTheTableItRefersTo) {
    const TextsRef<NavTexts> german = nav_texts(Language::De);
    EXPECT_EQ(german, TextsRef<NavTexts>(nav_texts(Language::De)));
    EXPECT_NE(german, TextsRef<NavTexts>(nav_texts(Language::En)));
    EXPECT_EQ(TextsRef<NavTexts>(), TextsRef<NavTexts>(nav_texts(Language::En)));
    EXPECT_EQ(german[7], "Minimieren");
    EXPECT_EQ(german->entries.size(), 9u);
    // A copy of a table with the same texts is equal by content.
    const NavTexts copy = nav_texts(Language::De);
    EXPECT_EQ(TextsRef<NavTexts>(copy), german);
}

// The texts given for every language, which must match exactly.
struct Given {
    std::string_view table;
    std::size_t index;
    std::array<std::string_view, language_count> texts;
};

// clang-format off
const Given given[] = {
    {"LiveMatchTexts", 1, {"Riot ID", "Riot ID", "Riot ID", "Riot ID", "Riot ID", "Riot ID"}},
    {"LiveMatchTexts", 45, {"5:00", "5:00", "5:00", "5:00", "5:00", "5:00"}},
    {"LiveMatchTexts", 16, {"Window closed 4s ago · 0 predictions made", "Janela fechada há 4s · 0 previsões feitas", "Ventana cerrada hace 4s · 0 predicciones realizadas", "Fenster vor 4s geschlossen · 0 Tipps abgegeben", "Fenêtre fermée il y a 4s · 0 pronostic placé", "Finestra chiusa 4s fa · 0 pronostici effettuati"}},
    {"LiveMatchTexts", 19, {"of 1,247 viewers", "de 1.247 espectadores", "de 1.247 espectadores", "von 1.247 Zuschauern", "sur 1 247 spectateurs", "su 1.247 spettatori"}},
    {"LiveMatchTexts", 36, {"Resolved at game time 04:12", "Resolvido aos 04:12 de jogo", "Resuelto al 04:12 de juego", "Aufgelöst bei Spielzeit 04:12", "Résolu à 04:12 de jeu", "Risolto a 04:12 di gioco"}},
    {"LiveMatchTexts", 47, {"Voided 12s ago · LCU event: GameEnd / Remake", "Anulado há 12s · evento LCU: GameEnd / Remake", "Anulado hace 12s · evento LCU: GameEnd / Remake", "Vor 12s annulliert · LCU-Ereignis: GameEnd / Remake", "Annulé il y a 12s · évènement LCU : GameEnd / Remake", "Annullato 12s fa · evento LCU: GameEnd / Remake"}},
    {"StatsTexts", 0, {"7D", "7D", "7D", "7T", "7J", "7G"}},
    {"StatsTexts", 1, {"30D", "30D", "30D", "30T", "30J", "30G"}},
    {"StatsTexts", 2, {"90D", "90D", "90D", "90T", "90J", "90G"}},
    {"StatsTexts", 3, {"All Time", "Tudo", "Total", "Gesamt", "Tout", "Sempre"}},
    {"StatsTexts", 4, {"7D Ago", "7D atrás", "Hace 7D", "Vor 7T", "Il y a 7J", "7G fa"}},
    {"StatsTexts", 5, {"30D Ago", "30D atrás", "Hace 30D", "Vor 30T", "Il y a 30J", "30G fa"}},
    {"StatsTexts", 6, {"90D Ago", "90D atrás", "Hace 90D", "Vor 90T", "Il y a 90J", "90G fa"}},
    {"StatsTexts", 7, {"Launch", "Início", "Inicio", "Start", "Début", "Inizio"}},
    {"LeaderboardTexts", 10, {"YOU", "VOCÊ", "TÚ", "DU", "TOI", "TU"}},
    {"LeaderboardTexts", 16, {"games", "partidas", "partidas", "Spiele", "parties", "partite"}},
    {"LeaderboardTexts", 17, {"game", "partida", "partida", "Spiel", "partie", "partita"}},
    {"LeaderboardTexts", 18, {"predictors", "participantes", "participantes", "Teilnehmer", "participants", "partecipanti"}},
    {"LeaderboardTexts", 19, {"predictor", "participante", "participante", "Teilnehmer", "participant", "partecipante"}},
    {"LeaderboardTexts", 21, {"Viewer ", "Espectador ", "Espectador ", "Zuschauer ", "Spectateur ", "Spettatore "}},
    {"HistoryTexts", 12, {"REMAKE", "REMAKE", "REMAKE", "REMAKE", "REMAKE", "REMAKE"}},
    {"HistoryTexts", 13, {"EMPTY", "VAZIA", "VACÍA", "LEER", "VIDE", "VUOTA"}},
    {"SettingsTexts", 48, {"Type ", "Digite ", "Escribe ", "Gib ", "Tape ", "Digita "}},
    {"SettingsTexts", 49, {"DELETE", "EXCLUIR", "ELIMINAR", "LÖSCHEN", "SUPPRIMER", "ELIMINA"}},
    {"SettingsTexts", 50, {" to confirm", " para confirmar", " para confirmar", " ein, um zu bestätigen", " pour confirmer", " per confermare"}},
    {"HelpTexts", 62, {"UI Glitch", "Falha de UI", "Fallo de UI", "UI-Fehler", "Bug d'UI", "Bug UI"}},
    {"HelpTexts", 63, {"Detection", "Detecção", "Detección", "Erkennung", "Détection", "Rilevamento"}},
    {"HelpTexts", 64, {"Twitch Chat", "Chat da Twitch", "Chat de Twitch", "Twitch-Chat", "Chat Twitch", "Chat Twitch"}},
    {"HelpTexts", 65, {"Server", "Servidor", "Servidor", "Server", "Serveur", "Server"}},
    {"HelpTexts", 66, {"Crash", "Crash", "Crash", "Absturz", "Plantage", "Crash"}},
    {"HelpTexts", 67, {"Other", "Outro", "Otro", "Sonstiges", "Autre", "Altro"}},
    {"HelpTexts", 73, {"Last 50 log lines (anonymized)", "Últimas 50 linhas de log (anonimizadas)", "Últimas 50 líneas de registro (anonimizadas)", "Letzte 50 Log-Zeilen (anonymisiert)", "50 dernières lignes de log (anonymisées)", "Ultime 50 righe di log (anonimizzate)"}},
    {"HelpTexts", 74, {"App version", "Versão do app", "Versión de la app", "App-Version", "Version de l'app", "Versione app"}},
    {"HelpTexts", 76, {"League phase", "Fase do League", "Fase de League", "League-Phase", "Phase de League", "Fase di League"}},
    {"HelpTexts", 77, {"Not in game", "Fora de jogo", "Fuera de partida", "Nicht im Spiel", "Hors partie", "Fuori partita"}},
    {"HelpTexts", 78, {"Twitch session", "Sessão da Twitch", "Sesión de Twitch", "Twitch-Sitzung", "Session Twitch", "Sessione Twitch"}},
    {"HelpTexts", 79, {"Connected", "Conectada", "Conectada", "Verbunden", "Connectée", "Connessa"}},
    {"HelpTexts", 80, {"Server connection", "Conexão do servidor", "Conexión del servidor", "Serververbindung", "Connexion serveur", "Connessione server"}},
    {"HelpTexts", 75, {"0.1.0-alpha · Windows · x64", "0.1.0-alpha · Windows · x64", "0.1.0-alpha · Windows · x64", "0.1.0-alpha · Windows · x64", "0.1.0-alpha · Windows · x64", "0.1.0-alpha · Windows · x64"}},
    {"HelpTexts", 7, {"KILL", "KILL", "KILL", "KILL", "KILL", "KILL"}},
    {"HelpTexts", 9, {"ASSIST", "ASSIST", "ASSIST", "ASSIST", "ASSIST", "ASSIST"}},
    {"HelpTexts", 11, {"VICTIM", "VICTIM", "VICTIM", "VICTIM", "VICTIM", "VICTIM"}},
    {"HelpTexts", 13, {"MIA", "MIA", "MIA", "MIA", "MIA", "MIA"}},
    {"HelpTexts", 15, {"00:00", "00:00", "00:00", "00:00", "00:00", "00:00"}},
    {"HelpTexts", 17, {"00:30", "00:30", "00:30", "00:30", "00:30", "00:30"}},
    {"HelpTexts", 19, {"~03:00", "~03:00", "~03:00", "~03:00", "~03:00", "~03:00"}},
    {"HelpTexts", 21, {"5:00", "5:00", "5:00", "5:00", "5:00", "5:00"}},
    {"HelpTexts", 50, {"Build", "Build", "Build", "Build", "Build", "Build"}},
};
// clang-format on

TEST(TextTables, GivenTranslationsMatchExactly) {
    for (const auto& g : given) {
        const auto& t = table_named(g.table);
        for (const auto language : all_languages) {
            EXPECT_EQ(t.entry(language, g.index), g.texts[static_cast<std::size_t>(language)])
                << g.table << " " << g.index << " in " << language_code(language);
        }
    }
}

// An entry may read the same in every language only where it is a name or a figure that stays
// as it is; any other such entry is a translation left out.
TEST(TextTables, OnlyNamesAndFiguresReadTheSameEverywhere) {
    struct Same {
        std::string_view table;
        std::size_t index;
    };
    const Same allowed[] = {
        {"LiveMatchTexts", 1}, {"LiveMatchTexts", 45}, {"HistoryTexts", 12}, {"HelpTexts", 7},
        {"HelpTexts", 9},      {"HelpTexts", 11},      {"HelpTexts", 13},    {"HelpTexts", 15},
        {"HelpTexts", 17},     {"HelpTexts", 19},      {"HelpTexts", 21},    {"HelpTexts", 50},
        {"HelpTexts", 75},     {"HelpTexts", 81},
    };
    for (const auto& t : all_tables()) {
        for (std::size_t i = 0; i < t.count; ++i) {
            bool same = true;
            for (const auto language : all_languages) {
                same = same && t.entry(language, i) == t.entry(Language::En, i);
            }
            bool is_allowed = false;
            for (const auto& a : allowed)
                is_allowed = is_allowed || (a.table == t.name && a.index == i);
            EXPECT_EQ(same, is_allowed) << t.name << " " << i;
        }
    }
}

TEST(TextTables, EnglishTextsAreTheSystemsOwn) {
    const auto& nav = nav_texts(Language::En);
    const std::array<std::string_view, 9> expected{"Live Match", "History",  "Leaderboard",
                                                   "Stats",      "Help",     "Settings",
                                                   "Server",     "Minimize", "Close"};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(nav[i], expected[i]);
    EXPECT_EQ(login_texts(Language::En)[17], "Tokens are stored encrypted in your OS keychain.");
    EXPECT_EQ(splash_texts(Language::En)[14], "Retry Connection");
}

TEST(TextTables, StatusPagesComeFromTheBuildSettings) {
    const auto& settings = platform::build_settings();
    EXPECT_EQ(splash_texts(Language::En)[20],
              "We couldn't reach Twitch after multiple attempts. Check your internet connection or "
              "visit " +
                  settings.twitch_status_host + " to see if Twitch is having issues.");
    EXPECT_EQ(splash_texts(Language::En)[22],
              "Twitch is connected, but we couldn't reach the Plinthora server after multiple "
              "attempts. This is likely a temporary issue on our end. Check " +
                  settings.product_status_host + " or try again in a moment.");
    for (const auto language : all_languages) {
        const auto& splash = splash_texts(language);
        EXPECT_NE(splash[20].find(settings.twitch_status_host), std::string_view::npos);
        EXPECT_NE(splash[22].find(settings.product_status_host), std::string_view::npos);
        EXPECT_EQ(splash[20].find("{}"), std::string_view::npos);
    }
}

TEST(DeleteConfirmation, TrimsBlanksAndIgnoresAsciiCaseOnly) {
    struct Case {
        Language language;
        std::string_view typed;
        bool matches;
    };
    const Case cases[] = {
        {Language::En, "DELETE", true},
        {Language::En, "  delete  ", true},
        {Language::En, "\tDeLeTe\r\n", true},
        {Language::En, "\u00a0DELETE\u2003\u3000", true},  // Unicode white space is trimmed too
        {Language::En, "\vDELETE\u0085", true},
        {Language::En, "DELET", false},
        {Language::En, "DELETEE", false},
        {Language::En, "DEL ETE", false},
        {Language::En, "", false},
        {Language::En, "   ", false},
        {Language::En, "\u200bDELETE", false},  // a zero-width space is not white space
        {Language::En,
         "\xff"
         "DELETE",
         false},
        {Language::En, "DELETE\xe2\x80", false},  // a cut-off character is kept, not trimmed
        {Language::Es, "eliminar", true},
        {Language::Es, "DELETE", false},
        {Language::De, "LÖSCHEN", true},
        {Language::De, " lÖschen ", true},
        {Language::De, "löschen", false},  // non-ASCII letters compare exactly
        {Language::De, "LOSCHEN", false},
        {Language::Fr, "DELETE", false},
        {Language::Fr, "supprimer", true},
        {Language::It, "Elimina", true},
        {Language::Pt, "excluir", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(delete_confirmation_matches(c.typed, c.language), c.matches)
            << "\"" << c.typed << "\" in " << language_code(c.language);
    }
}

// The stored wording with the program's figure where the sample stood, written out per language.
TEST(FigureTexts, EachLanguageKeepsItsWordingAroundTheFigure) {
    struct Case {
        Language language;
        std::string_view stored_resolved, resolved_at_1_35, resolved_at_62_05;
        std::string_view stored_ago, seven_ago, zero_ago;
    };
    const Case cases[] = {
        {Language::En, "Resolved at game time 04:12", "Resolved at game time 1:35",
         "Resolved at game time 62:05", "60s ago", "7s ago", "0s ago"},
        {Language::Pt, "Resolvido aos 04:12 de jogo", "Resolvido aos 1:35 de jogo",
         "Resolvido aos 62:05 de jogo", "há 60s", "há 7s", "há 0s"},
        {Language::Es, "Resuelto al 04:12 de juego", "Resuelto al 1:35 de juego",
         "Resuelto al 62:05 de juego", "hace 60s", "hace 7s", "hace 0s"},
        {Language::De, "Aufgelöst bei Spielzeit 04:12", "Aufgelöst bei Spielzeit 1:35",
         "Aufgelöst bei Spielzeit 62:05", "vor 60s", "vor 7s", "vor 0s"},
        {Language::Fr, "Résolu à 04:12 de jeu", "Résolu à 1:35 de jeu", "Résolu à 62:05 de jeu",
         "il y a 60s", "il y a 7s", "il y a 0s"},
        {Language::It, "Risolto a 04:12 di gioco", "Risolto a 1:35 di gioco",
         "Risolto a 62:05 di gioco", "60s fa", "7s fa", "0s fa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(language_code(c.language));
        EXPECT_EQ(live_match_texts(c.language)[36], c.stored_resolved);
        EXPECT_EQ(resolved_at_text(c.language, "1:35"), c.resolved_at_1_35);
        EXPECT_EQ(resolved_at_text(c.language, "62:05"), c.resolved_at_62_05);
        EXPECT_EQ(splash_texts(c.language)[13], c.stored_ago);
        EXPECT_EQ(last_attempt_text(c.language, 7), c.seven_ago);
        EXPECT_EQ(last_attempt_text(c.language, 0), c.zero_ago);
    }
    EXPECT_EQ(last_attempt_text(Language::En, 4'294'967'295u), "4294967295s ago");
}

TEST(FigureTexts, OnlyTheFirstSampleIsReplacedAndAMissingOneLeavesTheText) {
    EXPECT_EQ(with_figure("60s, 60s", "60", "3"), "3s, 60s");
    EXPECT_EQ(with_figure("no figure", "60", "3"), "no figure");
    EXPECT_EQ(with_figure("60", "", "3"), "60");
    EXPECT_EQ(with_figure("0.1.0-alpha · Windows · x64", sample_build_target, "Linux · arm64"),
              "0.1.0-alpha · Linux · arm64");
}

TEST(HelpTexts, ThreeFactsWithTheirValuesInEveryLanguage) {
    const std::array<std::string_view, 3> values{"0:30", "4", "5:00"};
    for (const auto language : all_languages) {
        const auto& facts = help_texts(language).facts;
        for (std::size_t i = 0; i < facts.size(); ++i) {
            EXPECT_EQ(facts[i].value, values[i]);
            EXPECT_FALSE(facts[i].label.empty());
            EXPECT_EQ(facts[i].accent, i == 1);
        }
    }
    const auto& english = help_texts(Language::En).facts;
    EXPECT_EQ(english[0].label, "Window Closes");
    EXPECT_EQ(english[1].label, "Outcomes");
    EXPECT_EQ(english[2].label, "Remake Cutoff");
    EXPECT_EQ(help_texts(Language::De).facts[1].label, "Ausgänge");
}

TEST(HelpTexts, BackendHostAndExampleAddressComeFromTheBuildSettings) {
    const auto& settings = platform::build_settings();
    const auto host = settings.backend_url.substr(settings.backend_url.find("://") + 3);
    const auto domain = settings.example_email.substr(settings.example_email.rfind('@') + 1);
    for (const auto language : all_languages) {
        EXPECT_EQ(help_texts(language)[81], host + " · OK");
        const auto example = help_texts(language)[83];
        EXPECT_NE(example.find("@" + domain + " — "), std::string_view::npos) << example;
        EXPECT_EQ(example.find("{}"), std::string_view::npos);
    }
    EXPECT_EQ(help_texts(Language::En)[83], "you@" + domain + " — for our reply & a confirmation");
}

TEST(Languages, CodesNamesAndTags) {
    struct Case {
        Language language;
        std::string_view code, name, tag;
    };
    const Case cases[] = {
        {Language::En, "EN", "English", "en"},  {Language::Pt, "PT", "Português (BR)", "pt-BR"},
        {Language::Es, "ES", "Español", "es"},  {Language::De, "DE", "Deutsch", "de"},
        {Language::Fr, "FR", "Français", "fr"}, {Language::It, "IT", "Italiano", "it"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(language_code(c.language), c.code);
        EXPECT_EQ(language_name(c.language), c.name);
        EXPECT_EQ(locale_tag(c.language), c.tag);
    }
    EXPECT_EQ(locale_tag(static_cast<Language>(6)), "en");
}

}  // namespace
}  // namespace plinthora::texts
