#include "common/json_writer.h"

#include <gtest/gtest.h>

#include <limits>

namespace tesmar {
namespace {

TEST(JsonWriter, LayoutEscapesAndNumbers) {
  JsonWriter j;
  j.BeginObject();
  j.Field("text", std::u16string(u"q\"b\\\r\n\t\x01日"));
  j.Field("n", -12);
  j.Field("x", 0.1);
  j.Field("tiny", 1e-10);
  j.Field("nan", std::numeric_limits<double>::quiet_NaN());
  j.Key("list");
  j.BeginArray(/*compact=*/true);
  j.Int(1);
  j.BeginObject();
  j.Field("t", true);
  j.Field("f", false);
  j.EndObject();
  j.EndArray();
  j.Key("empty");
  j.BeginArray();
  j.EndArray();
  j.EndObject();
  EXPECT_EQ(j.str(),
            "{\n"
            "  \"text\": \"q\\\"b\\\\\\r\\n\\t\\u0001日\",\n"
            "  \"n\": -12,\n"
            "  \"x\": 0.1,\n"
            "  \"tiny\": 1e-10,\n"
            "  \"nan\": null,\n"
            "  \"list\": [1, {\"t\": true, \"f\": false}],\n"
            "  \"empty\": []\n"
            "}\n");
}

}  // namespace
}  // namespace tesmar
