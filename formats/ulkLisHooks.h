// The List reports that the native List statements run. The reports sit above the statement
// executor, so install_all puts them into this table; until then every member is null and a
// List statement reports that it could not run.
#pragma once

class Model;

struct UlkLisHooks {
  void (*lis_joi)(Model* m, int kind) = nullptr;
  int (*lis_joiDis)(Model* m) = nullptr;
  void (*lis_mat)(Model* m) = nullptr;
  int (*lis_memFor)(Model* m) = nullptr;
  int (*lis_memStf)(Model* m) = nullptr;
  int (*lis_memStr)(Model* m) = nullptr;
  int (*lis_mem_UC)(Model* m) = nullptr;
  int (*lis_loa)(Model* m, int detail) = nullptr;
  void (*lis_secPro)(Model* m, const char* name) = nullptr;
  int (*lis_supRea)(Model* m) = nullptr;
  void (*lis_mem)(Model* m, int mode) = nullptr;  // incidences, offsets or releases by command id
};
// Installs hooks (not owned; must outlive their use); null puts back the empty table.
void set_ulkLisHooks(const UlkLisHooks* hooks);
const UlkLisHooks& get_ulkLisHooks();
