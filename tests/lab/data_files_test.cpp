// Files as lab PCs write them: separators, decimal commas, encodings, an instrument's text lines, header and
// units rows, empty cells; each read right, or refused naming its line and column.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab/column_units.h"
#include "lab/data_reading.h"
#include "lab/density_data.h"
#include "lab/transport_columns.h"
#include "lab/transport_data.h"
#include "lab/unit_choices.h"

namespace pnj {
namespace {

// The text as UTF-16 little-endian with its mark, as a spreadsheet's "Unicode text" (ASCII and Latin-1
// here, one code unit each).
std::string Utf16Le(const std::string& utf8) {
  std::string out = "\xFF\xFE";
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto c = static_cast<unsigned char>(utf8[i]);
    unsigned code = c;
    if (c >= 0xC0) code = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
    out += static_cast<char>(code & 0xFF);
    out += static_cast<char>(code >> 8);
  }
  return out;
}

TEST(ColumnUnits, ReadsTheHeadingsLabFilesUse) {
  struct TCase {
    const char* cell;
    const char* name;
    TColumnUnit unit;
  };
  const std::vector<TCase> cases = {
      {"T/K", "T", TColumnUnit::Kelvin},
      {"Tp/°C", "Tp", TColumnUnit::Celsius},
      {"T [°C]", "T", TColumnUnit::Celsius},
      {"t (degC)", "t", TColumnUnit::Celsius},
      {"UH/mV", "UH", TColumnUnit::Millivolt},
      {"U_H (µV)", "U_H", TColumnUnit::Microvolt},
      {"U_H [μV]", "U_H", TColumnUnit::Microvolt},  // Greek mu
      {"R_H [cm^3/C]", "R_H", TColumnUnit::CubicCentimetrePerCoulomb},
      {"R_H/(m^3/C)", "R_H", TColumnUnit::CubicMetrePerCoulomb},
      {"R_H [m³/C]", "R_H", TColumnUnit::CubicMetrePerCoulomb},
      {"ρ (Ω m)", "ρ", TColumnUnit::OhmMetre},
      {"rho [Ohm*cm]", "rho", TColumnUnit::OhmCentimetre},
      {"σ (S/m)", "σ", TColumnUnit::SiemensPerMetre},
      {"n [1/cm³]", "n", TColumnUnit::PerCubicCentimetre},
      {"n [1/cm³, measured]", "n", TColumnUnit::PerCubicCentimetre},
      {"p [m^-3]", "p", TColumnUnit::PerCubicMetre},
      {"mV", "", TColumnUnit::Millivolt},
      {"[K]", "", TColumnUnit::Kelvin},
      {"t_C", "t_C", TColumnUnit::None},  // a name, not a unit: the dialog guesses from it
      {"u(U_H)", "u(U_H)", TColumnUnit::None},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.cell);
    const THeading heading = ParseHeading(c.cell);
    EXPECT_EQ(heading.name, c.name);
    EXPECT_EQ(heading.unit.value_or(TColumnUnit::None), c.unit);
    EXPECT_TRUE(heading.unknownUnit.empty());
  }
  EXPECT_EQ(ParseHeading("T/F").unknownUnit, "F");
  // The factors to K, V, cm^3/C, Ω cm, S/cm and cm^-3, by the SI prefixes.
  EXPECT_EQ(UnitScale(TColumnUnit::Microvolt), 1e-6);
  EXPECT_EQ(UnitScale(TColumnUnit::CubicMetrePerCoulomb), 1e6);
  EXPECT_EQ(UnitScale(TColumnUnit::OhmMetre), 100);
  EXPECT_EQ(UnitScale(TColumnUnit::SiemensPerMetre), 0.01);
  EXPECT_EQ(UnitScale(TColumnUnit::PerCubicMetre), 1e-6);
}

const TSampleGeometry kHallPlate = {1e-3, 10e-3, 20e-3, 30e-3, 0.25};  // d, w, l, I, B

TEST(DataFiles, ReadsEachLabPcsFileRight) {
  struct TCase {
    const char* name;
    std::string bytes;
    const char* columns;  // as --column
    const char* units;    // as --unit, or ""
    TDataSeparator separator;
    double t0;     // the first point's T, K
    double rho0;   // its ρ in Ω cm, 0 for none
    double hall0;  // its R_H in cm^3/C, 0 for none
    int points;
    std::string summary;  // what the "# data:" line adds
    std::vector<std::string> notes;
  };
  // R_H = U_H d/(I B): 1 mV on this plate is 1e-3 V * 1e-3 m / (0.03 A * 0.25 T) = 1.333e-4 m^3/C, times
  // 1e6 in cm^3/C.
  const double perMillivolt = 1e-3 * 1e-3 / (30e-3 * 0.25) * 1e6;
  const std::vector<TCase> cases = {
      {"semicolons, decimal commas, units in brackets",
       "T [K];ρ [Ω m];R_H [m^3/C]\n300;0,025;-1,5e-3\n310;0,024;-1,4e-3\n320;0,023;-1,3e-3\n",
       "rho,rh",
       "",
       TDataSeparator::Semicolon,
       300,
       2.5,
       -1500,
       3,
       "; units: T K (file), rho Ohm m (file), R_H m^3/C (file); decimal commas",
       {}},
      {"the lab file's layout: header, units row, tabs",
       "Temperatur\tHallspannung\nTp/°C\tUH/mV\n26.0\t54.45\n27.5\t54.4\n30\t54.0\n",
       "vh",
       "",
       TDataSeparator::Tab,
       299.15,
       0,
       54.45 * perMillivolt,
       3,
       "; units: T degC (file), U_H mV (file)",
       {}},
      {"units row only, spaces, UTF-8 with its mark",
       "\xEF\xBB\xBFTp/°C  UH/mV\n26.0  54.45\n27.5  54.4\n30  54.0\n",
       "vh",
       "",
       TDataSeparator::Spaces,
       299.15,
       0,
       54.45 * perMillivolt,
       3,
       "; units: T degC (file), U_H mV (file); UTF-8 (BOM)",
       {}},
      {"UTF-16 with its mark, µV",
       Utf16Le("T/K\tU_H (µV)\r\n300\t120\r\n310\t110\r\n320\t100\r\n"),
       "vh",
       "",
       TDataSeparator::Tab,
       300,
       0,
       120e-3 * perMillivolt,
       3,
       "; units: T K (file), U_H uV (file); UTF-16LE",
       {}},
      {"Shift-JIS header in °C",
       "\x89\xB7\x93\x78\x2F\x81\x8B\x43\t\x92\xEF\x8D\x52\x97\xA6\n25\t2.5\n35\t2.4\n45\t2.3\n",
       "rho",
       "",
       TDataSeparator::Tab,
       298.15,
       2.5,
       0,
       3,
       "; units: T degC (file); Shift-JIS",
       {}},
      {"an instrument's block of 20 lines",
       [] {
         std::string text;
         for (int k = 1; k <= 18; ++k)
           text += "Instrument setting " + std::to_string(k) + ": 30 mA, 0.25 T\n";
         return text +
                "Operator: A. Student\n\nSample Ge-3 run 2\nT\trho\tR_H\n300\t2.5\t6000\n310\t2.4\t5000\n"
                "320\t2.3\t4000\n";
       }(),
       "rho,rh",
       "",
       TDataSeparator::Tab,
       300,
       2.5,
       6000,
       3,
       "; 20 text lines before the data skipped",
       {}},
      {"quoted header with commas in it",
       "\"T, K\",\"rho, Ohm cm\",\"R_H, cm^3/C\"\n300,2.5,6000\n310,2.4,5000\n320,2.3,4000\n",
       "rho,rh",
       "",
       TDataSeparator::Comma,
       300,
       2.5,
       6000,
       3,
       "",
       {}},
      {"empty cells leave their point out",
       "T,rho,R_H\n300,2.5,6000\n310,,5000\n,2.35,4500\n320,2.3,\n330,2.2,4000\n",
       "rho,rh",
       "",
       TDataSeparator::Comma,
       300,
       2.5,
       6000,
       4,
       "",
       {"line 3: rho empty, point skipped", "line 4: T empty, point skipped",
        "line 5: R_H empty, point skipped"}},
      {"units chosen over none in the file",
       "300 54.45\n310 50\n320 45\n",
       "vh",
       "vh=mV,T=K",
       TDataSeparator::Spaces,
       300,
       0,
       54.45 * perMillivolt,
       3,
       "; units: T K (chosen), U_H mV (chosen)",
       {}},
      {"units chosen over the file's",
       "T/K\tR_H/(cm^3/C)\n300\t6.0e-3\n310\t5.0e-3\n320\t4.0e-3\n",
       "rh,-",
       "2=m^3/C",
       TDataSeparator::Tab,
       300,
       0,
       6000,
       3,
       "; units: T K (file), R_H m^3/C (chosen)",
       {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTransportColumns columns;
    ASSERT_EQ(ParseTransportColumns(c.columns, columns), "");
    TTransportReadOptions options;
    options.geometry = kHallPlate;
    if (*c.units) {
      ASSERT_EQ(ParseUnitChoices(c.units, TransportColumnKeys(columns), options.units), "");
    }
    const TDataTable table = ReadDataTable(c.bytes);
    EXPECT_EQ(table.separator, c.separator);
    const TTransportDataResult result = ReadTransportData(c.bytes, columns, options);
    ASSERT_TRUE(result.data) << DataErrorMessage(result.error, TLanguage::English);
    ASSERT_EQ(result.data->points.size(), static_cast<std::size_t>(c.points));
    const TTransportPoint& first = result.data->points.front();
    EXPECT_DOUBLE_EQ(first.temperature, c.t0);
    EXPECT_EQ(first.hasResistivity, c.rho0 != 0);
    if (c.rho0 != 0) {
      EXPECT_DOUBLE_EQ(first.resistivity, c.rho0);
    }
    EXPECT_EQ(first.hasHall, c.hall0 != 0);
    if (c.hall0 != 0) {
      EXPECT_NEAR(first.hallCoefficient / c.hall0, 1, 1e-14);
    }
    EXPECT_EQ(ReadingSummary(result.reading, TLanguage::English), c.summary);
    std::vector<std::string> notes;
    for (const TSkippedCell& skipped : result.reading.skipped)
      notes.push_back(SkippedCellMessage(skipped, TLanguage::English));
    EXPECT_EQ(notes, c.notes);
  }
}

TEST(DataFiles, RefusesEachBadFileNamingLineAndColumn) {
  struct TCase {
    const char* name;
    const char* text;
    const char* columns;
    const char* units;
    TDataProblem problem;
    std::string japanese;
    std::string english;
  };
  const std::vector<TCase> cases = {
      {"a typo point after the units row", "Tp/°C\tUH/mV\n26.0\t54.45\n27.5\t54,4.1\n30\t54.0\n", "vh", "",
       TDataProblem::NotANumber, "3 行 2 列: 「54,4.1」は数値ではありません",
       "line 3, column 2: \"54,4.1\" is not a number"},
      {"a typo in the first row is a row, not a header", "T;R_H\n300;6O00\n310;5000\n320;4000\n", "rh,-", "",
       TDataProblem::NotANumber, "2 行 2 列: 「6O00」は数値ではありません",
       "line 2, column 2: \"6O00\" is not a number"},
      {"millivolts in an R_H column", "T/K\tR_H/mV\n300\t1\n310\t2\n320\t3\n", "rh,-", "",
       TDataProblem::UnitMismatch, "1 行 2 列: 単位 mV は R_H の単位ではありません",
       "line 1, column 2: unit mV is not a unit of R_H"},
      {"a unit nobody knows", "T/F\tR_H\n300\t1\n310\t2\n320\t3\n", "rh,-", "", TDataProblem::UnitUnknown,
       "1 行 1 列: 単位「F」はわかりません (K, °C, V, mV, µV, cm³/C, m³/C, Ω cm, Ω m, S/cm, S/m, cm⁻³, m⁻³)",
       "line 1, column 1: unknown unit \"F\" (K, degC, V, mV, uV, cm^3/C, m^3/C, Ohm cm, Ohm m, S/cm, S/m, "
       "cm^-3, m^-3)"},
      {"a chosen unit of another quantity", "300 1\n310 2\n320 3\n", "vh", "vh=K", TDataProblem::UnitMismatch,
       "2 列: 単位 K は U_H の単位ではありません", "column 2: unit K is not a unit of U_H"},
      {"below absolute zero in °C from the file", "T [°C],rho\n20,1\n-300,1\n30,1\n", "rho", "",
       TDataProblem::BelowAbsoluteZero, "3 行 1 列: 温度 -300 °C は絶対零度以下です",
       "line 3, column 1: temperature -300 °C is at or below absolute zero"},
      {"too few points once the empty ones are out", "T\tR_H\n300\t6000\n310\t\n320\t4000\n", "rh,-", "",
       TDataProblem::TooFewPoints, "測定点が 3 点未満です (2 点)", "fewer than 3 measured points (2)"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TTransportColumns columns;
    ASSERT_EQ(ParseTransportColumns(c.columns, columns), "");
    TTransportReadOptions options;
    options.geometry = kHallPlate;
    if (*c.units) {
      ASSERT_EQ(ParseUnitChoices(c.units, TransportColumnKeys(columns), options.units), "");
    }
    const TTransportDataResult result = ReadTransportData(c.text, columns, options);
    EXPECT_FALSE(result.data);
    EXPECT_EQ(result.error.problem, c.problem);
    EXPECT_EQ(DataErrorMessage(result.error), c.japanese);
    EXPECT_EQ(DataErrorMessage(result.error, TLanguage::English), c.english);
  }
}

// The density table of --data reads its units as the transport one does, through the same file reader.
TEST(DataFiles, ReadsMeasuredDensitiesInTheFilesUnits) {
  const TMeasuredDataResult metres = ReadMeasuredFile(
      "T [°C];n [m^-3];u(n) [m^-3]\n-173,15;1,0e21;1e19\n-73,15;2e21;2e19\n26,85;3e21;3e19\n",
      TMeasuredQuantity::Electrons, 1);
  ASSERT_TRUE(metres.data) << DataErrorMessage(metres.error, TLanguage::English);
  EXPECT_NEAR(metres.data->points[0].temperature, 100, 1e-12);
  EXPECT_DOUBLE_EQ(metres.data->points[0].density, 1e15);
  EXPECT_DOUBLE_EQ(metres.data->points[0].uncertainty, 1e13);

  TUnitChoices units;
  ASSERT_EQ(ParseUnitChoices("rh=m^3/C", MeasuredColumnKeys(TMeasuredQuantity::HallCoefficient), units), "");
  // R_H = -6.241509074e-3 m^3/C is 1e15 cm^-3 electrons: 1/(1.602176634e-19 C * 6.241509074e3 cm^3/C).
  const TMeasuredDataResult hall = ReadMeasuredFile("100 -6.241509074460763e-3\n200 -3e-3\n300 -1e-3\n",
                                                    TMeasuredQuantity::HallCoefficient, 1, units);
  ASSERT_TRUE(hall.data) << DataErrorMessage(hall.error, TLanguage::English);
  EXPECT_NEAR(hall.data->points[0].density / 1e15, 1, 1e-12);

  const TMeasuredDataResult blank =
      ReadMeasuredFile("T,n\n100,1e15\n200,\n300,3e15\n400,4e15\n", TMeasuredQuantity::Electrons, 1);
  ASSERT_TRUE(blank.data);
  EXPECT_EQ(blank.data->points.size(), 3u);
  ASSERT_EQ(blank.reading.skipped.size(), 1u);
  EXPECT_EQ(SkippedCellMessage(blank.reading.skipped[0]), "3 行: n が空欄のため、この点を除きました");

  const TMeasuredDataResult wrong =
      ReadMeasuredFile("T/K n/mV\n1 1\n2 2\n3 3\n", TMeasuredQuantity::Electrons, 1);
  EXPECT_FALSE(wrong.data);
  EXPECT_EQ(DataErrorMessage(wrong.error, TLanguage::English),
            "line 1, column 2: unit mV is not a unit of n");
}

TEST(DataFiles, UnitChoicesNameWhatIsWrong) {
  const std::vector<TColumnKey> keys = TransportColumnKeys([] {
    TTransportColumns columns;
    ParseTransportColumns("v,u,vh,u", columns);
    return columns;
  }());
  TUnitChoices choices;
  EXPECT_EQ(ParseUnitChoices("vh=mV, t=degC,3=uV", keys, choices), "");
  const TUnitChoices expected = {
      {3, TColumnUnit::Millivolt}, {0, TColumnUnit::Celsius}, {2, TColumnUnit::Microvolt}};
  EXPECT_EQ(choices, expected);
  EXPECT_EQ(ParseUnitChoices("vh", keys, choices),
            "--unit takes COLUMN=UNIT (T=degC, vh=mV, 2=m^3/C), not 'vh'");
  EXPECT_EQ(ParseUnitChoices("x=mV", keys, choices),
            "--unit: unknown column 'x' (T, v, vh, or a column number from 1)");
  EXPECT_EQ(
      ParseUnitChoices("vh=nV", keys, choices),
      "--unit: unknown unit 'nV' (K, degC, V, mV, uV, cm^3/C, m^3/C, Ohm cm, Ohm m, S/cm, S/m, cm^-3, m^-3)");
}

}  // namespace
}  // namespace pnj
