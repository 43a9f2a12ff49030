// A file given a name only while no file has it.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/testing.h"

namespace {

using plat::fs::Placed;

class PlaceNew : public plat::testing::Test {};

TEST_F(PlaceNew, TakesAFreeNameAndNeverReplacesOne) {
  const std::string copia = tmp.write("ORV1234.TMP", "nuevo");
  EXPECT_EQ(plat::fs::placeNew(copia, tmp.file("Orvane_BDE.MDB")), Placed::Done);
  EXPECT_FALSE(plat::fs::exists(copia));
  EXPECT_EQ(plat::fs::readFile(tmp.file("Orvane_BDE.MDB")), "nuevo");

  const std::string otra = tmp.write("ORV5678.TMP", "otro");
  // Taken, in any letter case: both files stay as they were.
  for (const char* nombre : {"Orvane_BDE.MDB", "ORVANE_BDE.MDB"}) {
    SCOPED_TRACE(nombre);
    EXPECT_EQ(plat::fs::placeNew(otra, tmp.file(nombre)), Placed::NameTaken);
    EXPECT_EQ(plat::fs::readFile(otra), "otro");
    EXPECT_EQ(plat::fs::readFile(tmp.file("Orvane_BDE.MDB")), "nuevo");
  }
}

TEST_F(PlaceNew, FailsWithTheSystemsReason) {
  const std::string copia = tmp.write("ORV1234.TMP", "nuevo");
  std::string motivo;
  EXPECT_EQ(plat::fs::placeNew(copia, tmp.file("FALTA/Orvane_BDE.MDB"), &motivo), Placed::Failed);
  EXPECT_FALSE(motivo.empty());
  EXPECT_EQ(plat::fs::readFile(copia), "nuevo");
}

}  // namespace
