# The name a build keeps its files and credentials under: the data folder, the credential
# service and the autostart entry. A build whose backend or Twitch services are on loopback
# talks to stand-ins, so it keeps its own name and never meets a real installation's sign-in or
# settings on the same desktop, however it is started.
set(PLINTHORA_INSTALLATION_NAME_REAL "Plinthora")
set(PLINTHORA_INSTALLATION_NAME_STAND_IN "PlinthoraSandbox")

# Whether an origin or URL names a loopback host: 127.0.0.0/8, localhost or [::1].
function(plinthora_is_loopback out url)
  string(TOLOWER "${url}" url)
  if(url MATCHES "^[a-z][a-z0-9+.-]*://([^@/]*@)?(127\\.[0-9]+\\.[0-9]+\\.[0-9]+|localhost|\\[::1\\])(:[0-9]*)?([/?#].*)?$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# plinthora_installation_name(<out> <backend url> <twitch id origin> <twitch api origin>)
function(plinthora_installation_name out backend twitch_id twitch_api)
  set(name ${PLINTHORA_INSTALLATION_NAME_REAL})
  foreach(url IN ITEMS "${backend}" "${twitch_id}" "${twitch_api}")
    plinthora_is_loopback(loopback "${url}")
    if(loopback)
      set(name ${PLINTHORA_INSTALLATION_NAME_STAND_IN})
    endif()
  endforeach()
  set(${out} ${name} PARENT_SCOPE)
endfunction()
