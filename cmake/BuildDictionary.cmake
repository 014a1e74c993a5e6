# Writes the extra-word dictionary: the lower-case, purely alphabetic entries of a word list,
# sorted and unique, one per line. Usage: cmake -DIN=list -DOUT=file -P BuildDictionary.cmake
file(STRINGS "${IN}" lines ENCODING UTF-8)
set(words)
foreach(line IN LISTS lines)
  if(line MATCHES "^[a-z]+$")
    list(APPEND words "${line}")
  endif()
endforeach()
list(REMOVE_DUPLICATES words)
list(SORT words)
list(JOIN words "\n" text)
file(WRITE "${OUT}" "${text}\n")
