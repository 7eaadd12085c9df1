#include "PhysicsFixture.h"

namespace ob::test {
namespace {

using EventTest = PhysicsFixture;

}  // namespace
}  // namespace ob::test
