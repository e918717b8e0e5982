// Placeholder until the engine lands.
namespace zembranox::analysis {}
