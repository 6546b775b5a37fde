/*
 * Stamps every object with the next id and a shared cell holding its address, which destruction
 * nulls so that refs read empty.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t nextObjectId = 1;
}

Object::Object() : handle_(std::make_shared<Object*>(this)), id_(nextObjectId++) {}

Object::~Object() { *handle_ = nullptr; }

}  // namespace engine
