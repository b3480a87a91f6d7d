/*
 * Keeps a per-thread pointer to the settings in force; a scope swaps it and its destructor
 * restores the previous one, so settings must outlive their scope.
 */
#include "persistence/serialization/JsonContext.h"

namespace Kestrum::Infrastructure::Serialization {
namespace {

const JsonSerializerSettings DefaultSettings{};
thread_local const JsonSerializerSettings* t_current = &DefaultSettings;

}  // namespace

const JsonSerializerSettings& JsonContext::Current() { return *t_current; }

JsonContext::Scope::Scope(const JsonSerializerSettings& settings) : _previous(t_current) { t_current = &settings; }

JsonContext::Scope::~Scope() { t_current = _previous; }

}  // namespace Kestrum::Infrastructure::Serialization
