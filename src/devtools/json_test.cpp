#include "devtools/json_test.h"

#include "engine/json/json.h"
#include "engine/json/json_record.h"

namespace Reelplot {

void JsonTest::Start() {
    TestJson written{"Hello World"};
    const std::string text = Engine::WriteJson(Engine::WriteRecord(written));
    Engine::ParseRecord<TestJson>(text, Engine::JsonReading::Strict);
}

}  // namespace Reelplot
