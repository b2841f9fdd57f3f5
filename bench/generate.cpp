// Writes a made-up cross-reference data file of any size up to (and beyond) the tables'
// capacities, the same bytes for the same seed on every platform.
//
//   tessaline_generate [--models N] [--supplies N] [--accessories N] [--seed S] [--out FILE]
//                      [--prefix TEXT] [--bench-lines N]
//
// Defaults: 10000 models, 100000 supplies, 100000 accessories, seed 1, out jorvdb_E.dat.
// --prefix gives every model all four brand names, each starting with TEXT (so a search for
// TEXT matches all of them); --bench-lines sets how many lines of each table belong to the
// known supply set (25; a number at least the table's size gives it the whole table).
// Facts the benchmarks rely on (see README.md):
//   - about a quarter of all non-blank model names start with 'K' (upper case), no other name
//     starts with 'K' or 'k';
//   - model record 0 has the Vemra model "BENCH25" with supply set "SS-BENCH"; no other model
//     name starts with "BENCH";
//   - brand VEM, supply set "SS-BENCH" has exactly 25 supplies lines and 25 accessories lines
//     (fewer only when the file has fewer lines of that kind), spread over the table.

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

constexpr char kDelimiter = '\xFF';
constexpr std::string_view kLineEnd = "\r\n";
// Has to stay equal to the constant of the same name in bench_lookup.cpp. SupplySetName puts only
// digits after "SS-", so a randomly drawn set can never collide with it.
constexpr std::string_view kBenchSupplySet = "SS-BENCH";
constexpr std::string_view kBenchModelName = "BENCH25";
// The order matters: it is the order of the name slots in a model line, AuxBrand's weights go by
// index, and the first code is the brand that owns the known supply set.
constexpr std::array<std::string_view, 4> kBrandCodes{"VEM", "ORS", "QUI", "FEN"};

// Own mapping from the engine's 32-bit output to a range: std::uniform_int_distribution is
// implemented differently by each standard library, mt19937 itself is not.
class Rng
{
public:
    explicit Rng(std::uint32_t seed) : m_engine(seed) {}

    /// A number from 0 to n - 1 (n > 0).
    std::uint32_t Below(std::uint32_t n)
    {
        // The engine's result type may be wider than 32 bits, hence the mask. The 64-bit type
        // keeps the product with n below from overflowing.
        const auto x = static_cast<std::uint64_t>(m_engine() & 0xFFFFFFFFu);
        // Scales x from the range 0 to 2^32 - 1 down to 0 to n - 1 by keeping the upper half of
        // the product: x = 0x80000000 with n = 100 gives 50.
        return static_cast<std::uint32_t>((x * n) >> 32);
    }
    /// A number from lo to hi, both included.
    std::uint32_t Between(std::uint32_t lo, std::uint32_t hi) { return lo + Below(hi - lo + 1); }
    /// True in `percent` of the calls.
    bool Chance(std::uint32_t percent) { return Below(100) < percent; }

    template <typename T, std::size_t N> const T& Pick(const std::array<T, N>& items)
    {
        return items[Below(static_cast<std::uint32_t>(N))];
    }

private:
    // One engine feeds the whole file, so each draw shifts all that follow. Adding, removing or
    // reordering a single call changes the bytes written for a given seed.
    std::mt19937 m_engine;
};

struct Options
{
    // Also the bound of the record index in Generate; a quarter of it sets the number of supply
    // sets.
    std::uint32_t models = 10'000;
    std::uint32_t supplies = 100'000;
    std::uint32_t accessories = 100'000;
    std::uint32_t seed = 1;
    std::string out = "jorvdb_E.dat";
    // Empty means an ordinary file, in which some brand names are left blank.
    std::string prefix;
    std::uint32_t benchLines = 25;
};

constexpr std::string_view kUsage =
    "usage: tessaline_generate [--models N] [--supplies N] [--accessories N] [--seed S]"
    " [--out FILE]\n"
    "                          [--prefix TEXT] [--bench-lines N]\n"
    "defaults: 10000 models, 100000 supplies, 100000 accessories, seed 1, out jorvdb_E.dat\n";

// Accepts plain decimal digits that fill the whole text: "12x" fails because parsing stops before
// the end, "-1" because an unsigned type takes no sign, and 4294967296 because it does not fit in
// 32 bits.
bool ParseNumber(std::string_view text, std::uint32_t& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Takes flags strictly in pairs with their values. A last flag without a value, an unknown flag or
// a bad number makes it return false; when a flag is repeated, the later value wins.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc)
            return false;
        // Steps over the value, so that the loop's own increment lands on the next flag. Whatever
        // follows a flag is its value, even if it begins with "--".
        const std::string_view value = argv[++i];
        bool ok = true;
        if (flag == "--models")
            ok = ParseNumber(value, options.models);
        else if (flag == "--supplies")
            ok = ParseNumber(value, options.supplies);
        else if (flag == "--accessories")
            ok = ParseNumber(value, options.accessories);
        else if (flag == "--seed")
            ok = ParseNumber(value, options.seed);
        else if (flag == "--out")
            options.out = std::string(value);
        else if (flag == "--prefix")
            options.prefix = std::string(value);
        else if (flag == "--bench-lines")
            ok = ParseNumber(value, options.benchLines);
        else
            ok = false;
        if (!ok)
            return false;
    }
    return !options.out.empty();
}

constexpr std::string_view kUpperLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// For the first letter of a model name only, so that names starting with K come solely from the 25
// percent draw in ModelName; later letters may be K.
constexpr std::string_view kLettersButK = "ABCDEFGHIJLMNOPQRSTUVWXYZ";
constexpr std::string_view kDigits = "0123456789";

char PickChar(Rng& rng, std::string_view set)
{
    return set[rng.Below(static_cast<std::uint32_t>(set.size()))];
}

void AppendNumber(std::string& out, std::uint32_t n)
{
    // The largest 32-bit number, 4294967295, has 10 digits, so to_chars cannot run out of room and
    // its error code can be ignored.
    std::array<char, 12> digits{};
    const auto [ptr, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), n);
    (void)ec;
    out.append(digits.data(), ptr);
}

// Fills with zeros on the left up to width and never cuts: 42 at width 5 gives "00042", while
// 123456 stays as it is.
void AppendPadded(std::string& out, std::uint32_t n, std::size_t width)
{
    std::string digits;
    AppendNumber(digits, n);
    if (digits.size() < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

// 4 to 16 letters and digits, beginning with a letter, shaped like "KX4500DN": letters, digits,
// maybe letters again. 'K' starts a quarter of them.
std::string ModelName(Rng& rng)
{
    std::string name;
    // Draws again whenever the name begins with "BENCH", which keeps record 0 the only model that
    // a search for the known name can find.
    do {
        name.clear();
        const std::uint32_t length = rng.Between(4, 16);
        const std::uint32_t letters = rng.Between(1, 3);
        const std::uint32_t digits = rng.Between(2, length - letters);
        // The first letter is placed here and the loop adds the rest by position. With length 8, 2
        // letters and 4 digits, positions 0 and 1 are letters, 2 to 5 digits, and 6 and 7 letters
        // again, as in "KX4500DN".
        name += rng.Chance(25) ? 'K' : PickChar(rng, kLettersButK);
        for (std::uint32_t i = 1; i < length; ++i)
            name += PickChar(rng, i >= letters && i < letters + digits ? kDigits : kUpperLetters);
    } while (name.starts_with(kBenchModelName.substr(0, 5)));
    return name;
}

std::string SupplySetName(std::uint32_t number)
{
    std::string set = "SS-";
    AppendPadded(set, number, 5);
    return set;
}

constexpr std::array<std::string_view, 24> kSyllables{
    "ta", "ro", "vi",  "ka", "mel", "dor", "sen", "lu", "mar", "ni", "os",  "ber",
    "al", "qu", "ine", "fa", "ri",  "zen", "to",  "pa", "gor", "el", "wyn", "ha"};

std::string DevelopmentName(Rng& rng)
{
    std::string name;
    const std::uint32_t syllables = rng.Between(2, 4);
    for (std::uint32_t i = 0; i < syllables; ++i)
        name += rng.Pick(kSyllables);
    // Plain ASCII arithmetic, independent of the locale. It relies on every syllable starting with
    // a lower-case letter, and on there being at least two syllables, so that the name is not
    // empty.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    if (rng.Chance(40)) {
        name += '-';
        AppendNumber(name, rng.Between(1, 12));
    }
    return name;
}

constexpr std::array<std::string_view, 12> kFamilies{
    "Laser Printers", "Inkjet Printers", "Copiers",        "Fax Machines",
    "Scanners",       "Multifunction",   "Label Printers", "Plotters",
    "Projectors",     "Typewriters",     "Dot Matrix",     "Photo Printers"};

// Gives texts such as "Copiers 12". The family is drawn before the number.
std::string GroupName(Rng& rng)
{
    std::string group(rng.Pick(kFamilies));
    group += ' ';
    AppendNumber(group, rng.Between(1, 60));
    return group;
}

struct Date
{
    std::uint32_t month = 1;
    std::uint32_t day = 1;
    std::uint32_t year = 2000;
};

// Month first and without leading zeros, as in 3/27/1999.
std::string DateText(const Date& date)
{
    std::string text;
    AppendNumber(text, date.month);
    text += '/';
    AppendNumber(text, date.day);
    text += '/';
    AppendNumber(text, date.year);
    return text;
}

// Counts months from zero so that the division carries into the year: November 1999 plus 14 gives
// 10 + 14 = 24, so two years on and month 1, January 2001. The day is drawn anew and stops at 28,
// which exists in every month.
Date AddMonths(Rng& rng, Date date, std::uint32_t months)
{
    const std::uint32_t total = date.month - 1 + months;
    date.year += total / 12;
    date.month = total % 12 + 1;
    date.day = rng.Between(1, 28);
    return date;
}

// The delimiter ends a field rather than separating two, so the last field of a line has one as
// well, and an empty field still keeps its place. A field that contained the byte 0xFF would be
// read as two.
void AppendField(std::string& line, std::string_view field)
{
    line += field;
    line += kDelimiter;
}

void EndLine(std::string& line)
{
    line += kLineEnd;
}

struct Pools
{
    // At least 1, since it is passed to Rng::Below. Every brand draws from the same numbers, 0 to
    // setsPerBrand - 1, so one set name can occur under several brands.
    std::uint32_t setsPerBrand = 1;
};

// Writes the type digit, the product code, four pairs of model name and supply set, the
// development name, the group and three dates. Counting the type digit as field 1, the names are
// fields 3, 5, 7 and 9, the last being kLastNameField in bench_lookup.cpp.
std::string ModelLine(Rng& rng, std::uint32_t index, std::string_view group, const Pools& pools,
                      std::string_view prefix)
{
    std::string line = "1";
    line += kDelimiter;

    std::string code(1, "PFMS"[rng.Below(4)]);
    code += '-';
    // Each record has three numbers of its own, 10000 to 10002 for record 0 and 10003 to 10005 for
    // record 1, so no two product codes are equal whatever letters surround the number.
    AppendNumber(code, 10'000 + index * 3 + rng.Below(3));
    if (rng.Chance(10))
        code += PickChar(rng, "LDNX");
    AppendField(line, code);

    // later brand lines carry fewer of the products
    constexpr std::array<std::uint32_t, 4> kBlankPercent{5, 15, 25, 35};
    for (std::size_t slot = 0; slot < kBrandCodes.size(); ++slot) {
        // The known model takes no draws for its name and set. The prefix goes in front here too:
        // with --prefix M the name is "MBENCH25".
        if (index == 0 && slot == 0) {
            AppendField(line, std::string(prefix) + std::string(kBenchModelName));
            AppendField(line, kBenchSupplySet);
            continue;
        }
        // Chance comes first in the condition, so its draw is spent with or without a prefix; only
        // without one can the slot stay blank.
        if (rng.Chance(kBlankPercent[slot]) && prefix.empty()) {
            // One blank name in five is three spaces instead of nothing, so the file holds both
            // forms of a blank. The supply set beside it is empty in either case.
            AppendField(line, rng.Chance(20) ? "   " : "");
            AppendField(line, "");
            continue;
        }
        AppendField(line, std::string(prefix) + ModelName(rng));
        // One named model in twenty has no supply set.
        AppendField(line, rng.Chance(5) ? "" : SupplySetName(rng.Below(pools.setsPerBrand)));
    }

    AppendField(line, rng.Chance(85) ? DevelopmentName(rng) : std::string());
    AppendField(line, group);

    // Braces evaluate their items from left to right, which fixes the order of the three draws on
    // every compiler; as function arguments their order would be left open.
    const Date intro{rng.Between(1, 12), rng.Between(1, 28), rng.Between(1985, 2022)};
    // Each later date needs the earlier one: about 95 percent of the lines have an introduction,
    // 76 percent also a discontinuance (0.95 x 0.80) and 68 percent also a termination (0.76 x
    // 0.90).
    const bool hasIntro = !rng.Chance(5);
    const bool hasDiscontinuance = hasIntro && !rng.Chance(20);
    // Worked out even when the field will be blank, because the termination date counts on from
    // it. The gap of at least 12 months keeps the dates in order although AddMonths draws a new
    // day.
    const Date discontinuance = AddMonths(rng, intro, rng.Between(12, 96));
    const bool hasTermination = hasDiscontinuance && !rng.Chance(10);
    const Date termination = AddMonths(rng, discontinuance, rng.Between(60, 96));
    AppendField(line, hasIntro ? DateText(intro) : std::string());
    AppendField(line, hasDiscontinuance ? DateText(discontinuance) : std::string());
    AppendField(line, hasTermination ? DateText(termination) : std::string());
    EndLine(line);
    return line;
}

// Descriptions with Windows-1252 characters above 0x7F (never 0xFF, the delimiter).
constexpr std::array<std::string_view, 8> kAccentedDescriptions{
    "Tonerkartusche schwarz f\xFCr 12.000 Seiten",
    "Cartouche d'encre magenta \x96 haut rendement",
    "R\xE9sistance de fusion 220 V",
    "Papier A4 80 g/m\xB2, 500 Blatt",
    "Betriebstemperatur 10\x96"
    "32 \xB0"
    "C",
    "Tambour photoconducteur \xE0 longue dur\xE9"
    "e",
    "Etiketten 62 \xD7 29 mm, Rolle \xE0 800 St\xFC"
    "ck",
    "Cart\xF3n de t\xF3ner negro Serie\xAE 2"};

// The descriptions must start with a lower-case ASCII letter: AuxLine either puts a colour in
// front or raises that first letter arithmetically.
struct ItemKind
{
    std::string_view code;
    std::string_view description;
    bool withColour;
};

constexpr std::array<ItemKind, 10> kSupplyKinds{{
    {"TN", "toner cartridge", true},
    {"IC", "ink cartridge", true},
    {"DR", "drum unit", false},
    {"FK", "fuser kit 220 V", false},
    {"WT", "waste toner box", false},
    {"ST", "staple cartridge, 3 x 5,000 staples", false},
    {"RB", "ribbon cassette", true},
    {"PH", "print head", true},
    {"MK", "maintenance kit", false},
    {"LB", "label roll 62 mm x 30 m", false},
}};

// The size of 10 is part of the parameter types of AuxLine and WriteAuxTable, so the two kind
// tables can only grow together with those signatures.
constexpr std::array<ItemKind, 10> kAccessoryKinds{{
    {"PT", "paper tray, 500 sheets", false},
    {"DU", "duplex unit", false},
    {"CS", "cabinet stand", false},
    {"FN", "finisher with stapler", false},
    {"NC", "network card 10/100", false},
    {"MM", "memory module 256 MB", false},
    {"EF", "envelope feeder", false},
    {"HD", "hard disk 40 GB", false},
    {"OB", "output bin, face up", false},
    {"FX", "fax kit with handset", false},
}};

// Capitalised because the colour opens the description.
constexpr std::array<std::string_view, 6> kColours{
    "Black", "Cyan", "Magenta", "Yellow", "High-yield black", "Photo black"};

// Builds one line of the supplies table (kind '2') or the accessories table (kind '3'): the kind,
// brand, supply set, item code and description. The brand must not be empty, as its first letter
// starts the code.
std::string AuxLine(Rng& rng, char kind, std::string_view brand, std::string_view set,
                    const std::array<ItemKind, 10>& kinds)
{
    std::string line(1, kind);
    line += kDelimiter;
    AppendField(line, brand);
    AppendField(line, set);

    const ItemKind& item = rng.Pick(kinds);
    std::string code(1, brand[0]);
    code += item.code;
    code += '-';
    // Brand VEM, kind TN and 482 give "VTN-482". Nothing keeps these codes unique, so the same one
    // may turn up on several lines.
    AppendNumber(code, rng.Between(10, 9999));
    AppendField(line, code);

    std::string description;
    // One line in twenty takes a ready-made text with characters beyond ASCII, without colour or
    // ending.
    if (rng.Chance(5)) {
        description = rng.Pick(kAccentedDescriptions);
    } else {
        if (item.withColour) {
            description = rng.Pick(kColours);
            description += ' ';
        }
        description += item.description;
        switch (rng.Below(5)) {
        case 0:
            // Accessories get a range of model years in place of a page yield; the inner break
            // leaves the whole switch.
            if (kind == '3') {
                description += ", fits models made from ";
                AppendNumber(description, rng.Between(1985, 2022));
                description += " on";
                break;
            }
            description += ", yield ";
            // Steps of 500, from 500 to 20,000 pages.
            AppendNumber(description, rng.Between(1, 40) * 500);
            description += " pages at 5% coverage";
            break;
        case 1:
            description += ", for the ";
            AppendNumber(description, rng.Between(10, 99) * 100);
            description += " and ";
            AppendNumber(description, rng.Between(10, 99) * 100);
            description += " series";
            break;
        case 2:
            description += ", pack of ";
            AppendNumber(description, rng.Between(2, 10));
            description += " (original part)";
            break;
        case 3:
            description += ", replaces part ";
            description += brand;
            description += '-';
            AppendNumber(description, rng.Between(1000, 99999));
            break;
        default:
            description += " (discontinued, use successor)";
            break;
        }
        // Runs after the ending is appended but touches only the first character: "drum unit"
        // becomes "Drum unit". Coloured items already begin with a capital.
        if (!item.withColour)
            description[0] = static_cast<char>(description[0] - 'a' + 'A');
    }
    AppendField(line, description);
    EndLine(line);
    return line;
}

// Brand of an ordinary supplies or accessories line, weighted towards the first brand lines.
std::string_view AuxBrand(Rng& rng)
{
    // The thresholds add up, giving shares of 40, 25, 20 and 15 percent: 64 still picks the second
    // brand, 65 the third.
    const std::uint32_t r = rng.Below(100);
    return kBrandCodes[r < 40 ? 0 : r < 65 ? 1 : r < 85 ? 2 : 3];
}

bool WriteAuxTable(std::ofstream& out, Rng& rng, char kind, std::uint32_t count, const Pools& pools,
                   const std::array<ItemKind, 10>& kinds, std::uint32_t wantedBenchLines)
{
    // the known supply set's lines sit at even steps through the table
    const std::uint32_t benchLines = count < wantedBenchLines ? count : wantedBenchLines;
    // 100,000 lines with 25 wanted give a step of 4,000. A wanted number of 0 would divide by
    // zero, hence the 1, which is then never used to place a line.
    const std::uint32_t step = benchLines == 0 ? 1 : count / benchLines;
    std::uint32_t placed = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string line;
        if (placed < benchLines && i == placed * step + step / 2) {
            line = AuxLine(rng, kind, kBrandCodes[0], kBenchSupplySet, kinds);
            ++placed;
        } else {
            // two draws, in this order on every compiler
            const std::string_view brand = AuxBrand(rng);
            const std::string set = SupplySetName(rng.Below(pools.setsPerBrand));
            line = AuxLine(rng, kind, brand, set, kinds);
        }
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
    // A failed write leaves the stream in its error state and later writes do nothing, so one
    // check after the loop covers them all.
    return static_cast<bool>(out);
}

bool Generate(const Options& options)
{
    // Binary mode keeps the line ends as written; in text mode Windows would turn the "\n" of each
    // "\r\n" into a second "\r\n". An existing file is replaced.
    std::ofstream out(options.out, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    Rng rng(options.seed);

    // With the defaults the line reads "0DBVERSGenerated 10000/100000/100000 seed 1". It records
    // the sizes and the seed, but neither the prefix nor the number of known lines.
    std::string header = "0DBVERS";
    header += "Generated ";
    AppendNumber(header, options.models);
    header += '/';
    AppendNumber(header, options.supplies);
    header += '/';
    AppendNumber(header, options.accessories);
    header += " seed ";
    AppendNumber(header, options.seed);
    EndLine(header);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));

    // about four models share each supply set
    Pools pools;
    // 10,000 models give 2,500 sets. Fewer than four would give 0, which Rng::Below does not
    // allow, so 1 is the least.
    pools.setsPerBrand = options.models / 4 > 0 ? options.models / 4 : 1;

    std::string group;
    std::uint32_t runLeft = 0;
    for (std::uint32_t i = 0; i < options.models; ++i) {
        // Neighbouring models share a group in runs of 1 to 30, and a new group is drawn when a
        // run is used up. One run in fifty has no group name.
        if (runLeft == 0) {
            runLeft = rng.Between(1, 30);
            group = rng.Chance(2) ? std::string() : GroupName(rng);
        }
        --runLeft;
        const std::string line = ModelLine(rng, i, group, pools, options.prefix);
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
    // The tables follow one another as kinds 1, 2 and 3 and share the one random sequence, so a
    // different number of models also changes the supplies and accessories.
    if (!WriteAuxTable(out, rng, '2', options.supplies, pools, kSupplyKinds, options.benchLines))
        return false;
    if (!WriteAuxTable(out, rng, '3', options.accessories, pools, kAccessoryKinds,
                       options.benchLines))
        return false;
    // Closing writes out what is still buffered, so a full disk may show only now; the state must
    // be read after it. Nothing removes a partly written file on failure.
    out.close();
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        // The usage text is a view over one string literal, so its data ends in a null character,
        // as fputs needs.
        std::fputs(kUsage.data(), stderr);
        return 2;
    }
    if (!Generate(options)) {
        std::fprintf(stderr, "tessaline_generate: cannot write %s\n", options.out.c_str());
        return 1;
    }
    return 0;
}
