#pragma once

class TDados;

// Opens the data module's connection with DATA.INI of the working directory. After a failed attempt the user
// is asked for the server's folder (the lines of caminho.txt offered), DATA.INI is rewritten with it and the
// connection tried again, up to three attempts; the answer to the third prompt is only written for the next
// start. `tentativas` is the number of the attempt in progress (1 to 3, 4 once the third has failed).
// False when there is no DATA.INI or the attempts are spent: the caller shows MostraErroConexao and ends.
bool ConectaBanco(TDados& dados, int& tentativas);

// The start-up's "Erro" dialog; the support telephone is the installation's setting (key telefone_suporte
// of section CONFIGURACAO in Config.ini beside the executable).
void MostraErroConexao();
