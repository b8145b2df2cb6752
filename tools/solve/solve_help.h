// What `twofold-solve --help` says: the usage, then every option with a line or two,
// as the manual page twofold-solve(1) tells it at length. An option added to the
// command line gets its lines here and its entry there (the `manual_pages` test of
// tests/program_words_test.cpp holds the three together).
#pragma once

#include <string_view>

namespace twofold::solve {

// The compiler joins the pieces into one string, so each line needs its own newline at the end.
// Bounds and defaults here are plain text, not taken from the code: a changed default has to be
// changed here by hand. --threads has two defaults, one thread for a single solve and every core
// for a study. The exit statuses in the last lines have to match the kStatus constants of
// single_solve.h. SolveOnePosition passes over the table of first deals when a line is asked for,
// by --moves, --hint, --watch or --script, as well as under --search.
inline constexpr std::string_view kHelp =
    "\n"
    "Tells whether a position of Twofold can be won, searching every line of legal moves\n"
    "with the game's own rules; prints winnable (with the moves of the line found), not\n"
    "winnable, or unknown (a bound ran out first), and the search's figures.\n"
    "\n"
    "One position (with none named: the game in progress, the savegame.dat of\n"
    "$XDG_DATA_HOME/twofold, by default ~/.local/share/twofold, only read):\n"
    "  GAME-FILE            a game file (savegame.dat, strtgame.dat), mid-game included\n"
    "  --deal HH:MM:SS.hh   the deal of a game started at this time of day\n"
    "  --seed-state N       the deal the game shuffles when its generator holds this\n"
    "                       state (0-16777215); a later deal of a run too\n"
    "  --unshuffled         the unshuffled deck\n"
    "  --moves              after the verdict, the winning line in words, numbered:\n"
    "                       \"12. 8 of hearts from column 3 onto 9 of hearts in column 7\"\n"
    "  --hint               only the next move of a winning line (\"Next: ...\")\n"
    "  --watch              the winning line played in the game's window (twofold\n"
    "                       --watch), a move every half second; the player's files\n"
    "                       are never touched\n"
    "  --script FILE        write the winning line as a twofold-replay script\n"
    "  --search             search a first deal even when the table of first deals\n"
    "                       settles it\n"
    "  --table FILE         the table of first deals to answer from\n"
    "  --seconds S          the time one solve may take (10)\n"
    "  --memory MB          the memory one solve may take (1024, at least 32)\n"
    "  --data DIR           the game's data files (the build's beside, or the\n"
    "                       installed game's)\n"
    "  --threads T          threads one solve takes (1): the complete search on one,\n"
    "                       the beams on the rest, each given 512 MB at the least\n"
    "  --trace              after the verdict, what the search met on its way, on\n"
    "                       standard error\n"
    "\n"
    "A study (one CSV row a deal, written as soon as it and the rows before are done):\n"
    "  --study N            N deals drawn as the game draws them\n"
    "  --all-first-deals    each of the 65,536 first deals, in seed order\n"
    "  --first-deals N      the first N seed values only\n"
    "  --shard I/N          only every N-th row from row I, into a table of its own\n"
    "  --threads T          deals at once (every core; at most 256); also for --check\n"
    "  --retry-seconds S    solve an unknown deal once more with this bound\n"
    "  --seed N             which deals --study draws (1); which rows --check samples\n"
    "  --out FILE.csv       where the rows go (study.csv)\n"
    "  --resume             take up the rows FILE.csv holds and solve the rest\n"
    "  --force              replace a table that holds rows (also for --merge)\n"
    "\n"
    "The tables of a study:\n"
    "  --merge OUT.csv SHARD.csv...  the shards of one study into its whole table\n"
    "  --check TABLE.csv    play every winnable row's line through the game\n"
    "  --sample N           with --check: N winnable rows drawn at random\n"
    "  --cost TABLE.csv     the rows' core-hours, and a job array's time\n"
    "  --nodes N            with --cost: the cluster's nodes (100)\n"
    "  --cores C            with --cost: cores a node (this machine's)\n"
    "  --ship TABLE.csv FIRST-DEALS.txt  write the table of first deals the game ships\n"
    "\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "\n"
    "Exit status: 0 winnable, 1 not winnable, 3 unknown, 2 a bad file or option. More in\n"
    "the manual page, twofold-solve(1).\n";

}  // namespace twofold::solve
